#include "game/ui/PagerGlide.h"

#include <cmath>

namespace game {

namespace {
constexpr float ON_STEP = 1e-4f;
}

float PagerGlide::GetPosition(int index, int pages) {
    if (pages < 2) return 0;
    return static_cast<float>(index) / static_cast<float>(pages - 1);
}

int PagerGlide::GetIndex(float position, int pages) {
    if (pages < 2 || !std::isfinite(position)) return 0;
    const float step = 1.0f / static_cast<float>(pages - 1);
    // The current rounding mode rounds a half to the even neighbour.
    return static_cast<int>(std::nearbyint(position / step));
}

bool PagerGlide::OnStep(float position, int pages) {
    if (pages < 2) return true;  // nothing to snap to
    return std::fabs(position - GetPosition(GetIndex(position, pages), pages)) < ON_STEP;
}

void PagerGlide::Start(float from, float to, double now) {
    lerp = true;
    lerpStart = from;
    lerpEnd = to;
    // The distance is a length: a glide to a lower page still moves forward in time.
    lerpDistance = std::fabs(to - from);
    startTime = now;
}

float PagerGlide::Progress(double now, float speed) const {
    if (lerpDistance <= 0) return 1;
    const float progress = static_cast<float>(now - startTime) * speed / lerpDistance;
    if (progress >= 0.99f) return 1;
    return progress < 0 ? 0 : progress;
}

}  // namespace game
