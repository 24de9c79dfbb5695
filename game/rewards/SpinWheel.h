// The prize wheel itself: a fast spin with its clicks, a slow-down along the scene's curve, a
// creep to the drawn sector and a short settle on it. Angles are the wheel's rotation in degrees,
// 0 up to 360.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class SpinWheel : public engine::Component {
public:
    float startSpeed = 0;  // degrees per frame when the slow-down began
    float speed = 0;       // degrees per frame
    bool fast = false;     // the fast phase: the pointer's own clicks are muted
    // Speed factor over the slow-down, t from 0 to 1; set in the scene.
    std::function<float(float)> curve = [](float t) { return (1 - t) * (1 - t); };
    int32_t endIndex = 0;      // the drawn sector
    float startRot = 0;        // the angle every spin starts from and stops relative to
    bool startRotSet = false;  // `startRot` has been recorded (0 is a real angle)

    engine::Routine SpinFast(float duration);
    engine::Routine FakeSound(float duration);
    engine::Routine SlowDown(float duration);
    engine::Routine StopAtEndIndex();
    void RotateBack();
    float GetTargetAngle() const;
    int32_t GetDiamonds() const;
    // Stops a spin under way (the screen is closing).
    void StopSpin();

    float Angle() const;  // 0 up to 360
    void SetAngle(float degrees);

    // Target angle and diamonds of a sector; 0 and 0 outside 0 to 4.
    static float SectorAngle(int32_t index);
    static int32_t SectorDiamonds(int32_t index);
    // The sector a draw of 1 to 101 gives (96 to 99 give the 250-diamond sector, like 100 and 101).
    static int32_t SectorOfDraw(int draw);
    // Clicks of the fast phase: one every 0.1 s of its length, counted in whole steps.
    static int FakeClicks(float duration);
};

}  // namespace game
