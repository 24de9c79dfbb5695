// One running wait with a visible countdown: the routines that show it, and the number it shows
// next. Stop ends them before the wait is over; the wait's action then never runs.
#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class PulseManager;

class Task {
public:
    int countdown = 0;                             // the number the countdown shows next
    std::vector<engine::RoutineHandle> routines;   // all running on the PulseManager
    static inline engine::Ref<engine::Text> text;  // the shared countdown label, "Countdown"

    explicit Task(PulseManager* manager);

    // Stops every routine of the task and hides the countdown layer; the action does not run.
    void Stop();

private:
    engine::Ref<PulseManager> manager;
};

}  // namespace game
