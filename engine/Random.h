// The one seedable uniform generator of the game. Integer ranges include both bounds;
// real ranges are closed intervals. The engine is the standard's 64-bit Mersenne Twister, whose
// output the standard fixes, and the mapping onto ranges is our own arithmetic: a seed draws the
// same numbers with every standard library and compiler.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // An integer in [min, max]; min when max < min.
    int Range(int min, int max);
    // A real number in [min, max] (bounds in either order).
    float Range(float min, float max);
    // A real number in [0, 1].
    float Value();
    // A draw of the generator as Value maps it: 53 bits over 2^53 - 1.
    static float ToUnit(uint64_t draw) {
        return static_cast<float>(static_cast<double>(draw >> 11) / 9007199254740991.0);
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
