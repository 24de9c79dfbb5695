// The daily bonus with its six-day streak: its main-menu button and its screen. For now the button
// only waits for the trusted clock and then shows itself locked; the daily bonus fills in the
// streak, the tiles and the cooldown.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyBonusManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> dailyBonusButton;  // "DailyBonusButton" on the main menu

    // Rebuilds the menu button: loading until the clock is ready.
    void InitMainMenu();
    // The daily-bonus screen opens.
    void Init();

private:
    engine::RoutineHandle clockWait;  // the running wait for the clock, replaced by each rebuild
};

}  // namespace game
