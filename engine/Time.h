// The world's clocks. Game time follows the time scale; real time does not.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0;                   // this frame's game seconds (inside FixedUpdate: the fixed delta)
    float unscaledDeltaTime = 0;           // this frame's real seconds
    float fixedDeltaTime = 0.02f;          // one fixed step in game seconds
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall longer than this counts as this, against the spiral
    float timeScale = 1;
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;     // game seconds of the fixed steps run so far
    long long frameCount = 0;
    long long fixedStepCount = 0;
    int maxFixedStepsPerFrame = 20;  // never more fixed steps than this in one frame
    bool inFixedStep = false;
    // How far the current frame lies between the last two fixed steps (0..1), for smooth drawing.
    float fixedAlpha = 0;
    int targetFrameRate = -1;
};

}  // namespace engine
