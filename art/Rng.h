// A tiny deterministic generator for art and sound recipes: the same seed paints the same
// picture and plays the same notes on every machine and every run.
#pragma once
#include <cstdint>

namespace art {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    // Next 32 random bits (PCG-style output of a 64-bit LCG).
    uint32_t Next();
    // Uniform in [0, 1).
    float Value() { return (Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    // Uniform integer in [lo, hi], both included.
    int Int(int lo, int hi);
    // Uniform in [-1, 1), for noise.
    float Signed() { return Value() * 2.0f - 1.0f; }

    // A stateless hash of grid coordinates to [0, 1): the backbone of value noise and scatter.
    static float Hash(int x, int y, uint32_t seed);

private:
    uint64_t state_;
};

}  // namespace art
