/*
 * Restarts a routine that counts the tilt down from 90 degrees and draws it as height: at 60
 * degrees the picture is half as tall.
 */
#include "game/events/FlipImage.h"

#include <cmath>

#include "engine/GameObject.h"

namespace game {

void FlipImage::Play() {
    routine.Stop();
    angleX = 0;
    Rotate(0);
    routine = StartCoroutine(Flip());
}

void FlipImage::Rotate(float degrees) {
    angleX = std::fmod(angleX + degrees, 360.0f);
    // The remainder keeps its sign, so -1 becomes 359.
    if (angleX < 0) angleX += 360;
    constexpr float RADIANS = 3.14159265358979f / 180;
    transform().localScale.y = baseScaleY * std::cos(angleX * RADIANS);
}

engine::Routine FlipImage::Flip() {
    Rotate(START_ANGLE);
    while (static_cast<int>(angleX) != 0) {
        co_await engine::WaitForFixedUpdate{};
        Rotate(-1);
    }
}

}  // namespace game
