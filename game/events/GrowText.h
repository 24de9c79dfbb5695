// Grows an event's announcement text into view: from a tenth of its size, a tenth more each fixed
// step until it stands at full size (nine steps).
#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class GrowText : public engine::Component {
public:
    static constexpr float START_SCALE = 0.1f;

    // Starts the growth again from a tenth, whatever an earlier one had reached.
    void Play();

private:
    engine::Routine Grow();
    engine::RoutineHandle routine;
};

}  // namespace game
