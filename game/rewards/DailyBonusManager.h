// The daily bonus with its six-day streak: the main-menu button (loading until the trusted clock
// is ready, then a countdown or pressable), and the screen where the day tiles pop in one after
// another with arrows between them before the end dialog offers the day's diamonds, or twice
// as many.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/rewards/Ticks.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DailyBonusElement;

class DailyBonusManager : public engine::Component {
public:
    // One second short of a full day, in ticks.
    static constexpr int64_t WAIT_TIME = ticks::Days(1) - ticks::Seconds(1);  // a second short of a day

    std::vector<engine::Ref<DailyBonusElement>> bonuses;  // the tiles of the open screen, in hierarchy order
    engine::Ref<engine::GameObject> dailyBonusCanvas;     // "DailyBonusCanvas"
    engine::Ref<engine::GameObject> dailyBonusButton;     // "DailyBonusButton" on the main menu
    engine::Ref<engine::GameObject> lockedImage;          // its "LockedImage"
    engine::Ref<engine::Text> timeLeft;                   // "TimeLeft" under the locked image
    engine::Ref<engine::GameObject> loadingImage;         // its "LoadingImage"
    int32_t currentStreak = 1;                            // the day the next bonus grants
    engine::Ref<engine::GameObject> normalRewardButton, doubleRewardButton, orText;
    engine::Ref<engine::Text> normalRewardText, doubleRewardText;
    engine::Ref<engine::GameObject> endDialog;  // "DailyBonusEndDialog"
    int32_t reward = 0;                         // diamonds of the streak day
    bool skip = false;                          // the player tapped: the rest at once

    // Closes the screen and sets the menu's button up from loading again.
    void InitMainMenu();
    // The menu's button alone, from loading again: an open screen stays open.
    void RefreshMenuButton();
    bool ScreenOpen() const;
    engine::Routine RefreshDailyBonusTime();
    bool DailyBonusAvailable() const;
    // The screen can open now: it exists, no scene change is under way and the clock is ready
    // (a bonus stamped without the clock would be stamped in year 1).
    bool CanOpen() const;
    void Init();
    engine::Routine StartAnimation(int day, float time, bool arrow);
    void ShowEndDialog();
    void NormalReward();
    void DoubleReward();
    void DoubleRewardCallback();
    void Reward();
    DailyBonusElement* GetElement(int day) const;
    static void SetScale(engine::Transform& tf, float scale);
    static void SetScale(engine::Transform& tf, const std::string& nameStart, float scale);

    void Update() override;  // the tap that skips the animation

private:
    engine::Button* MenuButton() const;
    engine::RoutineHandle refresh;  // the running refresh, replaced by each rebuild
};

}  // namespace game
