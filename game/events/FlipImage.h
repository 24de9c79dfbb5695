// Flips an event's announcement picture into view: it turns a quarter turn away about its own
// horizontal axis, then turns back one degree a fixed step (90 steps, just under two seconds).
// The engine's transforms turn only about z, so the tilt is drawn as the picture's height
// shrinking by the cosine of the angle.
#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class FlipImage : public engine::Component {
public:
    static constexpr int START_ANGLE = 90;

    float angleX = 0;  // degrees about the picture's own x axis, kept within [0, 360)

    // Starts the flip again from a quarter turn, whatever an earlier flip had reached.
    void Play();
    // Turns the picture by `degrees` about its x axis.
    void Rotate(float degrees);

private:
    engine::Routine Flip();
    engine::RoutineHandle routine;
    float baseScaleY = 1;
};

}  // namespace game
