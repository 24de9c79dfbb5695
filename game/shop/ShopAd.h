// The shop's free-diamonds item, "ShopItemWatchAd": 100 diamonds every twelve hours. It shows a
// loading picture until the trusted clock is ready, then a countdown while the offer is locked,
// then its watch button. The button stays off whenever the clock is not ready, so a pay-out is
// always stamped with a trusted time.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/rewards/TimedButton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ShopAd : public engine::Component {
public:
    static constexpr int64_t WAIT_TIME = 432'000'000'000;  // ticks: 12 hours

    engine::Ref<engine::Button> watchAdButton;     // child "WatchAdButton"
    engine::Ref<engine::Text> timeLeft;            // child "LockedImage/TimeLeft"
    engine::Ref<engine::GameObject> loadingImage;  // child "LoadingImage"
    engine::Ref<engine::GameObject> lockedImage;   // child "LockedImage"

    // Whether the offer can be taken at `now` after a last pay-out at `last` (0: never).
    static bool Available(int64_t last, int64_t now) { return TimedButton::WaitOver(last, now, WAIT_TIME); }
    // The time left as "hh:mm:ss", the second under way counted as gone; never negative.
    static std::string FormatTimeLeft(int64_t ticks);

    void Start() override;
    // Shows the item's state again from the start (after a pay-out).
    void Refresh();
    // Keeps the button off while the clock is not ready, which it can become again when the app
    // comes back to the foreground with the shop open.
    void Update() override;

private:
    engine::Routine RefreshTime();
    engine::RoutineHandle refreshing;
};

}  // namespace game
