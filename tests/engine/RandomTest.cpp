// The game's one generator: seedable, integer ranges with both bounds, closed real ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace enginetest {
namespace {

// Fixed seeds make each test repeatable. The first test compares two generators draw by draw. The
// parameterized ones then draw thousands of values per case and judge the whole sample: the exact
// set of integers seen, or the smallest and largest real.
TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(42), b(7);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    }
    engine::Random c(43);
    std::vector<int> fromA, fromC;
    for (int i = 0; i < 20; ++i) fromA.push_back(a.Range(0, 1000)), fromC.push_back(c.Range(0, 1000));
    EXPECT_NE(fromA, fromC);
}

struct IntCase {
    int min, max;
    // PrintTo is found by GoogleTest through its argument type, so a failing case is shown as its
    // bounds.
    std::set<int> expected;  // every value that must come up, and nothing else
    friend void PrintTo(const IntCase& c, std::ostream* os) { *os << "[" << c.min << ", " << c.max << "]"; }
};

class IntRangeTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRangeTest, IncludesBothBounds) {
    const IntCase& c = GetParam();
    engine::Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(r.Range(c.min, c.max));
    EXPECT_EQ(seen, c.expected);
}

// Bounds in the wrong order do not swap here: {5, 1} must give nothing but 5, its min. The real
// ranges below differ, as {2, -2} has to span -2 to 2.
INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntCase{0, 1, {0, 1}}, IntCase{1, 3, {1, 2, 3}}, IntCase{-2, 2, {-2, -1, 0, 1, 2}},
                                           IntCase{7, 7, {7}}, IntCase{5, 1, {5}}));

struct RealCase {
    float min, max;
    friend void PrintTo(const RealCase& c, std::ostream* os) { *os << "[" << c.min << ", " << c.max << "]"; }
};

class RealRangeTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealRangeTest, StaysWithinTheClosedIntervalAndSpansIt) {
    const RealCase c = GetParam();
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    engine::Random r(3);
    // Each extreme starts at the opposite bound, so the first draw can already move it.
    float least = hi, most = lo;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(c.min, c.max);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        least = std::min(least, v), most = std::max(most, v);
    }
    const float span = hi - lo;
    // The extremes must come within a thousandth of the span: for -80 to 80 that is 0.16, so least
    // may be at most -79.84. A span of zero leaves no slack.
    EXPECT_LE(least, lo + span * 0.001f);
    EXPECT_GE(most, hi - span * 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RealRangeTest,
                         ::testing::Values(RealCase{0, 1}, RealCase{0.1f, 0.3f}, RealCase{-80, 80}, RealCase{1e6f, 1e6f + 64},
                                           RealCase{2, -2}, RealCase{0.5f, 0.5f}));

}  // namespace
}  // namespace enginetest
