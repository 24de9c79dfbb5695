#include "engine/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max);
    return d(gen_);
}

float Random::Value() {
    // 53 random bits over 2^53 - 1 reach both 0 and 1, unlike a half-open distribution.
    const uint64_t bits = gen_() >> 11;
    return static_cast<float>(static_cast<double>(bits) / 9007199254740991.0);
}

float Random::Range(float min, float max) {
    const float lo = std::min(min, max), hi = std::max(min, max);
    const float v = Value();
    if (v >= 1) return hi;
    // Float rounding of lo + span * v can land a hair outside; the interval is closed, never wider.
    return std::clamp(lo + (hi - lo) * v, lo, hi);
}

}  // namespace engine
