/*
 * Cuts a countdown short: its routines end first, then the manager, if it still exists, hides the
 * canvas.
 */
#include "game/core/Task.h"

#include "engine/GameObject.h"
#include "game/core/PulseManager.h"

namespace game {

Task::Task(PulseManager* manager) : manager(manager) {}

void Task::Stop() {
    for (const engine::RoutineHandle& routine : routines) routine.Stop();
    if (PulseManager* pm = manager.get()) pm->HideCountdownCanvas();
}

}  // namespace game
