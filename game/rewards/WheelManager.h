// The prize wheel every six hours: its main-menu button and its screen. For now the button only
// waits for the trusted clock and then shows itself locked; the prize wheel fills in the spins,
// the prizes and the cooldown.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class WheelManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> wheelButton;  // "WheelButton" on the main menu

    // Rebuilds the menu button: loading until the clock is ready.
    void InitMainMenu();
    // The wheel screen opens.
    void Init();

private:
    engine::RoutineHandle clockWait;  // the running wait for the clock, replaced by each rebuild
};

}  // namespace game
