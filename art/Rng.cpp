/*
 * Turns a 64-bit state, or a pair of grid coordinates, into repeatable pseudo-random numbers.
 */
#include "art/Rng.h"

namespace art {

uint32_t Rng::Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    auto xorshifted = static_cast<uint32_t>(((state_ >> 18u) ^ state_) >> 27u);
    auto rot = static_cast<uint32_t>(state_ >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Int(int lo, int hi) {
    // When hi is not above lo, nothing is drawn, so the sequence does not advance.
    if (hi <= lo) return lo;
    auto span = static_cast<uint32_t>(hi - lo) + 1u;
    return lo + static_cast<int>(Next() % span);
}

float Rng::Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stays below 1.
    return (h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace art
