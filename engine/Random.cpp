#include "engine/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Our own mapping, not a standard distribution: their algorithms differ between standard
    // libraries, and a seed must play the same game in the browser as on the desktop. The draws
    // below 2^64 mod span are thrown back, so every value of the range is equally likely; that
    // is fewer than one draw in four billion.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    const uint64_t unfair = (0 - span) % span;
    uint64_t draw = gen_();
    while (draw < unfair) draw = gen_();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

// 53 random bits over 2^53 - 1 reach both 0 and 1, unlike a half-open distribution.
float Random::Value() { return ToUnit(gen_()); }

float Random::Range(float min, float max) {
    const float lo = std::min(min, max), hi = std::max(min, max);
    const float v = Value();
    if (v >= 1) return hi;
    // Float rounding of lo + span * v can land a hair outside; the interval is closed, never wider.
    return std::clamp(lo + (hi - lo) * v, lo, hi);
}

}  // namespace engine
