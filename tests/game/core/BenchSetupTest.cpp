// The benchmarks of play time what their names say only if their set-ups hold: the frame of play
// is a ball in play driven by the bot's finger, and a fixed step "with one ball" has one ball.
#include <gtest/gtest.h>

#include "bench/FixedStepPlay.h"
#include "bench/PlaySession.h"
#include "game/core/ScoreManager.h"

namespace {

// The play session as the frame benchmarks run it: frames with a ball flying nearly all the time,
// the finger on the screen in them, and the ball striking walls (the score rises).
TEST(BenchSetupTest, ThePlaySessionIsABallInPlayDrivenByTheFinger) {
    engine::World world;
    world.screen.width = 540;
    world.screen.height = 960;
    benchplay::PlaySession session(world);
    ASSERT_TRUE(session.BallInPlay()) << "the bot never got a ball flying";
    ASSERT_NE(session.Manager()->scoreManager, nullptr);
    const int scoreBefore = session.Manager()->scoreManager->scoreInt;
    int inPlay = 0, touched = 0;
    constexpr int FRAMES = 3000;
    for (int i = 0; i < FRAMES; ++i) {
        session.Frame();
        if (!session.BallInPlay()) continue;
        ++inPlay;
        touched += world.input.touchCount > 0 ? 1 : 0;
    }
    EXPECT_GT(inPlay, FRAMES * 9 / 10);
    EXPECT_GT(touched, inPlay / 2) << "play is driven by the finger";
    EXPECT_GT(session.Manager()->scoreManager->scoreInt, scoreBefore + 10) << "the ball strikes the walls";
}

// The menu session is the menu: no game starts by itself.
TEST(BenchSetupTest, TheMenuSessionStaysOnTheMenu) {
    engine::World world;
    world.screen.width = 540;
    world.screen.height = 960;
    benchplay::PlaySession session(world, benchplay::PlaySession::Start::Menu);
    for (int i = 0; i < 600; ++i) session.Frame();
    EXPECT_FALSE(session.Manager()->gameStarted);
    EXPECT_FALSE(session.BallInPlay());
}

// The fixed-step benchmark's game, past its warm-up: as many balls as it says, and still in play.
TEST(BenchSetupTest, TheFixedStepGameHasTheBallsItSays) {
    for (int balls : {1, 2}) {
        benchplay::FixedStepPlay play(balls);
        for (int i = 0; i < 3000; ++i) play.Step();
        EXPECT_EQ(play.Balls(), balls);
        EXPECT_TRUE(play.InPlay()) << balls << " ball(s)";
    }
}

}  // namespace
