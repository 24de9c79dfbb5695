// The drag control: finger movement to wall movement, one frame's worth per fixed step, and no
// movement outside a running game or tutorial.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/game/PlayWorld.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using play_test::PlayWorld;

// 960 pixels show 10 world units.
constexpr float PIXELS_PER_UNIT = 96;

class Drag : public ::testing::Test {
protected:
    void SetUp() override {
        game.StartGame();
        // Hit walls come loose; the ball waits at the centre.
        for (const char* tag : {"barTop", "barBottom", "barLeft", "barRight"}) game.bar(tag).Collide(false);
    }
    // The finger in this phase for the next frame.
    void Finger(TouchPhase phase, Vec2 at) {
        engine::Input& in = game.world.input;
        in.touchCount = 1;
        in.firstTouch.phase = phase;
        in.firstTouch.position = at;
    }
    // One frame with the finger, then the fixed step that applies what it measured.
    void Frame(TouchPhase phase, Vec2 at) {
        Finger(phase, at);
        game.Step();
    }
    float TopX() { return game.bar("barTop").GetPosition().x; }
    float LeftY() { return game.bar("barLeft").GetPosition().y; }

    PlayWorld game;
};

TEST_F(Drag, SlidesTheHorizontalWallsSidewaysAndTheVerticalOnesUpAndDownAtHalfTheFingersMove) {
    const float top0 = TopX(), left0 = LeftY(), bottom0 = game.bar("barBottom").GetPosition().x;
    Frame(TouchPhase::Began, {270, 480});
    Frame(TouchPhase::Moved, {270 + 48, 480 - 24});  // half a unit right, a quarter down
    game.Step();                                     // the step after the frame applies it
    EXPECT_NEAR(TopX() - top0, 0.25f, 1e-4f);
    EXPECT_NEAR(game.bar("barBottom").GetPosition().x - bottom0, 0.25f, 1e-4f);
    EXPECT_NEAR(LeftY() - left0, -0.125f, 1e-4f);
}

TEST_F(Drag, InvertedWallsMoveAgainstTheFingerAndSlowedOnesLess) {
    game.bars().offset = -1;
    game.gm().barDragScript->speed *= 0.45f;
    const float top0 = TopX();
    Frame(TouchPhase::Began, {270, 480});
    Frame(TouchPhase::Moved, {270 + 96, 480});
    game.Step();
    EXPECT_NEAR(TopX() - top0, -0.5f * 0.45f, 1e-4f);
}

TEST_F(Drag, ARestingFingerAndAFingerPutDownElsewhereMoveNothing) {
    const float top0 = TopX();
    Frame(TouchPhase::Began, {100, 480});
    Frame(TouchPhase::Stationary, {100, 480});
    Frame(TouchPhase::Ended, {100, 480});
    Frame(TouchPhase::Began, {400, 480});
    game.Step(2);
    EXPECT_EQ(TopX(), top0);
    Frame(TouchPhase::Moved, {400 + 9.6f, 480});
    game.Step();
    EXPECT_NEAR(TopX() - top0, 0.05f, 1e-4f) << "only the move after the new touch counts";
}

TEST_F(Drag, OnlyTheLastFramesMoveReachesTheWallsAndEachMoveIsAppliedOnce) {
    const float top0 = TopX();
    // Frames shorter than a fixed step: the second frame's move replaces the first's.
    Finger(TouchPhase::Began, {270, 480});
    game.world.Tick(0.02);
    Finger(TouchPhase::Moved, {270 + 96, 480});
    game.world.Tick(0.005);
    Finger(TouchPhase::Moved, {270 + 96 + 19.2f, 480});
    game.world.Tick(0.005);
    game.Step(3);
    EXPECT_NEAR(TopX() - top0, 0.1f, 1e-4f);
}

TEST_F(Drag, AFingerThatCameDownWhileDragsDidNotCountStartsFromWhereItIs) {
    const float top0 = TopX();
    game.gm().gameStarted = false;  // the resume countdown
    Frame(TouchPhase::Began, {100, 480});
    Frame(TouchPhase::Moved, {300, 480});
    game.gm().gameStarted = true;
    Frame(TouchPhase::Moved, {300, 480});  // seen again: from here on it counts
    Frame(TouchPhase::Moved, {300 + 9.6f, 480});
    game.Step();
    EXPECT_NEAR(TopX() - top0, 0.05f, 1e-4f) << "not thrown by the jump from where the finger last was";
}

struct GuardCase {
    const char* name;
    std::function<void(PlayWorld&)> enter;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class NoDrag : public Drag, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(NoDrag, MovesNoWall) {
    GetParam().enter(game);
    const float top0 = TopX(), left0 = LeftY();
    Frame(TouchPhase::Began, {270, 480});
    Frame(TouchPhase::Moved, {370, 380});
    Frame(TouchPhase::Moved, {470, 280});
    game.Step();
    EXPECT_EQ(TopX(), top0);
    EXPECT_EQ(LeftY(), left0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NoDrag,
    ::testing::Values(GuardCase{"MainMenu", [](PlayWorld& g) { g.gm().gameStarted = false; }},
                      GuardCase{"LevelLoading", [](PlayWorld& g) { g.gm().levelLoading = true; }},
                      GuardCase{"Shop",
                                [](PlayWorld& g) {
                                    g.world.LoadScene("ShopScene");
                                    g.Step();
                                    g.gm().gameStarted = true;  // even with a game flag left set
                                }},
                      GuardCase{"DesignShop",
                                [](PlayWorld& g) {
                                    g.world.LoadScene("ShopSceneBackground");
                                    g.Step();
                                    g.gm().gameStarted = true;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DragInTutorial, MovesFullWallsAndCountsTheMovesForTheTutorial) {
    PlayWorld game;
    game.gm().isTutorial = true;
    game.gm().tutorial->waitingHorizontal = true;
    game::GameBar& top = game.bar("barTop");
    top.Collide(false);  // counted nothing, but shortened: free to slide
    const float top0 = top.GetPosition().x;
    auto& in = game.world.input;
    in.touchCount = 1;
    in.firstTouch = {{270, 480}, {}, TouchPhase::Began, 0};
    game.Step();
    in.firstTouch = {{270 - 48, 480}, {}, TouchPhase::Moved, 0};
    game.Step(2);
    EXPECT_NEAR(top.GetPosition().x - top0, -0.25f, 1e-4f);
    EXPECT_NEAR(game.gm().tutorial->movedHorizontalNeg, 0.25f, 1e-4f);
    EXPECT_EQ(game.gm().tutorial->movedHorizontalPos, 0);
}

}  // namespace
