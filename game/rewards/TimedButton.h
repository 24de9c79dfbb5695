// The waiting look shared by the main menu's timed-reward buttons: the loading picture stays up
// until the trusted clock is ready, then the button shows its locked picture.
#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class TimedButton {
public:
    TimedButton() = delete;

    // Puts the button into its loading state: the loading picture shown, the locked one hidden,
    // the button not pressable.
    static void ShowLoading(engine::GameObject* loading, engine::GameObject* locked, engine::Button* button);

    // Waits for the trusted clock, then swaps the loading picture for the locked one. Ends early
    // when the main menu is gone or hidden: the menu's next build starts the wait again.
    static engine::Routine WaitForClock(engine::Ref<engine::GameObject> loading, engine::Ref<engine::GameObject> locked);
};

}  // namespace game
