// The steps and the glide shared by the two snapping pagers: a list of n pages divides its
// horizontal scroll position (0 to 1) into n - 1 equal steps, and a page turn glides from where
// the list is to the page's step.
#pragma once

namespace game {

struct PagerGlide {
    bool lerp = false;       // a glide runs
    float lerpDistance = 0;  // how far it goes, in scroll position (never negative)
    float lerpStart = 0;     // where it started; also where a replay of it starts
    float lerpEnd = 0;       // the step it goes to: the last snap target (0 before any glide)
    double startTime = 0;    // real seconds when it started

    // The scroll position of page i of n; a list of fewer than two pages has only position 0.
    static float GetPosition(int index, int pages);
    // The nearest page to a scroll position (a half goes to the even page); 0 with no steps.
    static int GetIndex(float position, int pages);
    // Whether a position lies on a step (within a hair).
    static bool OnStep(float position, int pages);

    // Starts a glide from `from` to `to` at real time `now`.
    void Start(float from, float to, double now);
    // How far the glide has come at `now` for a glide speed of `speed` steps' worth of distance
    // per second: 0 to 1, and 1 from 0.99 on. A glide of no distance is over at once.
    float Progress(double now, float speed) const;
    // The scroll position at a progress.
    float PositionAt(float progress) const { return lerpStart + (lerpEnd - lerpStart) * progress; }
};

}  // namespace game
