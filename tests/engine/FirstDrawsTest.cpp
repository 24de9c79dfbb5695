// The first draws of a seed, worked out without the generator's whole state, must be the very
// numbers the generator gives: the night sky's stars stay where they always were.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/FirstDraws.h"
#include "engine/Random.h"

namespace enginetest {
namespace {

TEST(FirstDrawsTest, DrawsWhatTheGeneratorDrawsFromTheSameSeed) {
    // Seeds of every kind: zero, small, the sky's own keys, all bits set, and a spread between.
    std::vector<uint64_t> seeds = {0, 1, 5489, 0x5EED5747A2F1E1D0ull, ~0ull, 0x8000000000000000ull};
    for (uint64_t s = 0x9E3779B97F4A7C15ull, i = 0; i < 200; ++i, s = s * 6364136223846793005ull + 1442695040888963407ull)
        seeds.push_back(s);
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        engine::FirstDraws quick(seed);
        std::mt19937_64 full(seed);
        for (int i = 0; i < engine::FirstDraws::MAX; ++i) ASSERT_EQ(quick.Next(), full()) << "draw " << i;
        engine::FirstDraws values(seed);
        engine::Random random(seed);
        for (int i = 0; i < engine::FirstDraws::MAX; ++i) ASSERT_EQ(values.Value(), random.Value()) << "value " << i;
    }
}

TEST(FirstDrawsTest, PastItsLastDrawItGivesThatOneAgain) {
    engine::FirstDraws quick(42);
    uint64_t last = 0;
    for (int i = 0; i < engine::FirstDraws::MAX; ++i) last = quick.Next();
    EXPECT_EQ(quick.Next(), last);
    EXPECT_EQ(quick.Next(), last);
}

}  // namespace
}  // namespace enginetest
