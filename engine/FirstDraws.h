// The first few numbers the game's generator (the standard 64-bit Mersenne Twister, as Random
// uses) draws from a seed, worked out without seeding and twisting its whole state of 312 words:
// the first draws need only the state's first words and those half way along. Something seeded
// afresh hundreds of times for a handful of draws each (the night sky, one generator a cell of
// sky) costs a quarter of what a Random would, and draws exactly the same numbers.
#pragma once
#include <cstdint>

#include "engine/Random.h"

namespace engine {

class FirstDraws {
public:
    static constexpr int MAX = 8;  // draws available from one seed

    explicit FirstDraws(uint64_t seed);
    // The next number the generator would give (the MAX-th at most; past it, that one again).
    uint64_t Next();
    // A real number in [0, 1], as Random::Value maps the same draw.
    float Value() { return Random::ToUnit(Next()); }

private:
    static constexpr int MIDDLE = 156;  // the generator's shift: word i twists with word i + 156
    uint64_t low_[MAX + 1];             // the seeded state's words 0 .. MAX
    uint64_t middle_[MAX];              // its words 156 .. 156 + MAX - 1
    int next_ = 0;
};

}  // namespace engine
