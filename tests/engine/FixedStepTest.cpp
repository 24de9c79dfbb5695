// The frame loop's clocks: how many fixed steps each frame runs under the accumulator, the cap
// on one frame's delta, the cap on steps per frame and the time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/Probe.h"
#include "engine/World.h"

namespace enginetest {
namespace {

// One row of the table. deltas and stepsPerFrame run in parallel, one entry for each Tick, so both
// lists need the same length. maxStepsPerFrame comes last so that a row can leave it out.
struct StepCase {
    std::string name;
    float timeScale;
    std::vector<double> deltas;
    std::vector<int> stepsPerFrame;
    int maxStepsPerFrame = 20;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsPerFrame) {
    const StepCase& c = GetParam();
    engine::World world;
    world.time.timeScale = c.timeScale;
    world.time.maxFixedStepsPerFrame = c.maxStepsPerFrame;
    Probe& probe = world.CreateObject("Stepper").AddComponent<Probe>(std::make_shared<Log>());

    std::vector<int> steps;
    int total = 0;
    for (double dt : c.deltas) {
        // The probe's counter runs on through the whole case, so the difference across one Tick is
        // that frame's own steps.
        const int before = probe.fixedUpdates;
        world.Tick(dt);
        steps.push_back(probe.fixedUpdates - before);
        total += steps.back();
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
    EXPECT_EQ(world.time.fixedStepCount, total);
    EXPECT_NEAR(world.time.fixedTime, total * 0.02, 1e-6);
}

const double k60 = 1.0 / 60, k144 = 1.0 / 144;

// Each row follows the time carried over between frames. At 60 Hz, 0.0167 s is short of a 0.02 s
// step, the second frame reaches 0.0333 and runs one, leaving 0.0133. A 5 s stall is cut to about
// 0.333 s, which gives 16 steps. With a limit of 4, a 0.3 s frame owes 15 steps and drops the
// rest, so the next frame runs 1.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedStepTest,
    ::testing::Values(
        StepCase{"OneStepPerFiftiethOfASecond", 1, {0.02, 0.02, 0.02}, {1, 1, 1}},
        StepCase{"SixtyHertzCarriesTheRemainder", 1, {k60, k60, k60, k60, k60, k60}, {0, 1, 1, 1, 1, 1}},
        StepCase{"HighRefreshWaitsForAWholeStep", 1, {k144, k144, k144, k144}, {0, 0, 1, 0}},
        StepCase{"SlowFrameCatchesUp", 1, {0.1}, {5}},
        StepCase{"StallCountsAsAtMostAThirdOfASecond", 1, {5.0, 0.02}, {16, 1}},
        StepCase{"TimeScaleZeroRunsNone", 0, {0.02, 0.5, 0.02}, {0, 0, 0}},
        StepCase{"HalfSpeedHalvesTheSteps", 0.5f, {0.02, 0.02, 0.02, 0.02}, {0, 1, 0, 1}},
        StepCase{"NeverMoreStepsThanTheLimitAndNoBacklogAfter", 1, {0.3, 0.02}, {4, 1}, 4},
        StepCase{"NegativeDeltaIsNoTime", 1, {-1.0, 0.02}, {0, 1}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(FrameClockTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    engine::World world;
    world.time.timeScale = 0.5f;
    world.Tick(0.1);
    world.time.timeScale = 0;
    world.Tick(0.1);
    world.Tick(2.0);  // a stall: real time still counts it in full
    // Only the first frame adds game time, 0.1 * 0.5 = 0.05; the two frames at scale zero add
    // none.
    EXPECT_NEAR(world.time.time, 0.05, 1e-6);
    EXPECT_NEAR(world.time.unscaledTime, 2.2, 1e-6);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 2.0f);
    EXPECT_EQ(world.time.deltaTime, 0.0f);
    EXPECT_EQ(world.time.frameCount, 3);
}

TEST(FrameClockTest, FixedUpdateSeesTheFixedDelta) {
    engine::World world;
    // The -1 in seen would show that no fixed step ran at all.
    struct Reader : engine::Component {
        float seen = -1;
        void FixedUpdate() override { seen = world().time.deltaTime; }
    };
    Reader& r = world.CreateObject("Reader").AddComponent<Reader>();
    // A frame of 0.05 s holds two fixed steps. During them deltaTime reads 0.02, and it must be
    // back at the frame's own 0.05 afterwards.
    world.Tick(0.05);
    EXPECT_FLOAT_EQ(r.seen, 0.02f);
    EXPECT_FLOAT_EQ(world.time.deltaTime, 0.05f);
}

}  // namespace
}  // namespace enginetest
