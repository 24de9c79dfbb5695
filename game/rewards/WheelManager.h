// The prize wheel every six hours: the main-menu button (loading until the trusted clock is ready,
// then a countdown or pressable; at once pressable with a prize still unpaid) and the wheel
// screen: the prize is drawn when the spin starts, kept as unpaid until it is paid, and paid
// without a new spin on the next visit when the payment could not happen.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/rewards/Ticks.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SpinWheel;

class WheelManager : public engine::Component {
public:
    static constexpr int64_t WAIT_TIME = ticks::Hours(6);
    // How much of the spin button shows (through a canvas group on it) while it cannot be pressed.
    static constexpr float INERT_ALPHA = 0.4f;

    engine::Ref<engine::GameObject> endDialogBackground;  // "EndDialogBackground"
    engine::Ref<engine::GameObject> endDialog;            // "EndDialog"
    engine::Ref<engine::Button> endButton;                // "EndButton"
    engine::Ref<engine::Button> spinButton;               // "SpinButton"
    engine::Ref<SpinWheel> spinWheel;                     // on "Wheel"
    engine::Ref<engine::Text> endDialogDiamondText;       // "EndDialogDiamond"
    engine::Ref<engine::GameObject> wheelButton;          // "WheelButton" on the main menu
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::GameObject> loadingImage;
    int32_t diamondCount = 0;  // the prize of the current spin
    bool spinning = false;     // a spin has started and the screen has not closed since
    engine::RoutineHandle waitForAdsRoutine;

    void InitMainMenu();
    engine::Routine RefreshWheelTime();
    bool WheelAvailable() const;
    // The screen can open now: with a prize to pay, always; otherwise once the clock is ready
    // (the six hours are stamped with it).
    bool CanOpen() const;
    void Init();
    void Spin();
    void Done();
    engine::Routine WaitForAds();
    void BadConnection();
    void AdsNotAvailable();
    void ShowWheelAd();
    void WheelAdDone();
    void End();
    engine::Routine DoneAnimation();
    engine::Routine CountDiamonds(int count);

private:
    // The spin button takes presses, and looks it, or neither.
    void SetSpinPressable(bool pressable);
    engine::Button* MenuButton() const;
    engine::RoutineHandle refresh;      // the running refresh of the menu button
    engine::RoutineHandle doneRoutine;  // the prize dialog's animation and count-up
};

}  // namespace game
