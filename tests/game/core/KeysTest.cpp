// Held keys and a gamepad's stick move the walls as a finger would: by the drag's factor and the
// walls' direction, at a steady speed per fixed step, on top of a finger, and only while a drag
// would count.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/PlayWorld.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using game::BarDragScript;
using play_test::PlayWorld;

// 960 pixels show 10 world units.
constexpr float PIXELS_PER_UNIT = 96;

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        game.StartGame();
        for (const char* tag : {"barTop", "barBottom", "barLeft", "barRight"}) game.bar(tag).Collide(false);
    }
    Vec2 Walls() { return {game.bar("barTop").GetPosition().x, game.bar("barLeft").GetPosition().y}; }
    // How far the walls go for a finger that moves `move` world units in one frame.
    Vec2 FingerMoves(Vec2 move) {
        engine::Input& in = game.world.input;
        const Vec2 from{270, 480};
        in.touchCount = 1;
        in.firstTouch = {from, {}, TouchPhase::Began, 0};
        game.Step();
        const Vec2 before = Walls();
        in.firstTouch = {from + move * PIXELS_PER_UNIT, {}, TouchPhase::Moved, 0};
        game.Step();
        in.firstTouch.phase = TouchPhase::Ended;
        game.Step();
        in.touchCount = 0;
        return Walls() - before;
    }
    // How far the walls go for keys held over one fixed step.
    Vec2 KeysMove(Vec2 axis) {
        const Vec2 before = Walls();
        game.world.input.moveAxis = axis;
        game.Step();
        game.world.input.moveAxis = {};
        return Walls() - before;
    }

    PlayWorld game;
};

struct RuleCase {
    const char* name;
    float offset;  // the walls' direction: -1 while inverted
    float factor;  // the drag's factor beyond its own 0.5: the slow-down's 0.45, the fast ball's 1.5
    Vec2 axis;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class KeyRule : public Keys, public ::testing::WithParamInterface<RuleCase> {};

// A key held for one step moves the walls exactly as far as a finger that slides the keys' step.
TEST_P(KeyRule, MovesTheWallsAsAFingerSlidingAsFarWould) {
    const RuleCase& c = GetParam();
    game.bars().offset = c.offset;
    game.gm().barDragScript->speed *= c.factor;
    const float step = BarDragScript::KEY_SPEED * game.world.time.fixedDeltaTime;
    // The finger one way, the keys back the other, so neither runs into a wall's limit.
    const Vec2 byFinger = FingerMoves(c.axis * -step);
    const Vec2 byKeys = KeysMove(c.axis);
    EXPECT_NEAR(byKeys.x, -byFinger.x, 1e-4f);
    EXPECT_NEAR(byKeys.y, -byFinger.y, 1e-4f);
    const float expected = step * 0.5f * c.factor * c.offset;
    EXPECT_NEAR(byKeys.x, c.axis.x * expected, 1e-4f);
    EXPECT_NEAR(byKeys.y, c.axis.y * expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KeyRule,
    ::testing::Values(RuleCase{"Right", 1, 1, {1, 0}}, RuleCase{"UpAndLeft", 1, 1, {-1, 1}},
                      RuleCase{"HalfAStickDown", 1, 1, {0, -0.5f}}, RuleCase{"Inverted", -1, 1, {1, 0}},
                      RuleCase{"InvertedDown", -1, 1, {0, -1}}, RuleCase{"Slowed", 1, 0.45f, {1, 1}},
                      RuleCase{"FastBall", 1, 1.5f, {-1, 0}}, RuleCase{"SlowedAndInverted", -1, 0.45f, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keys, AKeyAndAFingerInTheSameStepAddUp) {
    engine::Input& in = game.world.input;
    in.touchCount = 1;
    in.firstTouch = {{270, 480}, {}, TouchPhase::Began, 0};
    game.Step();
    const Vec2 before = Walls();
    in.firstTouch = {{270 + 48, 480}, {}, TouchPhase::Moved, 0};  // half a unit right
    game.Step();                                                  // the frame measures the finger after its fixed step: the next step applies it
    EXPECT_EQ(Walls().x, before.x);
    in.firstTouch.phase = TouchPhase::Stationary;
    in.moveAxis = {1, 0};
    game.Step();
    const float keys = BarDragScript::KEY_SPEED * game.world.time.fixedDeltaTime * 0.5f;
    EXPECT_NEAR(Walls().x - before.x, 0.25f + keys, 1e-4f);
}

// A held key slides by time, not by frames: three short frames in one fixed step, or one fixed
// step in three frames' time, move the walls one step's worth.
TEST_F(Keys, SlideByTheStepNotByTheFrame) {
    const float dt = game.world.time.fixedDeltaTime;
    const float perStep = BarDragScript::KEY_SPEED * dt * 0.5f * 0.5f;
    const float x0 = Walls().x;
    game.world.input.moveAxis = {0.5f, 0};  // half a stick: all four steps stay inside the limit
    for (int i = 0; i < 3; ++i) game.world.Tick(dt / 3);
    EXPECT_NEAR(Walls().x - x0, perStep, 1e-4f);
    game.world.Tick(dt * 3);
    EXPECT_NEAR(Walls().x - x0, perStep * 4, 1e-4f);
}

TEST_F(Keys, AHeldKeyStopsAtTheWallsLimit) {
    game.world.input.moveAxis = {1, 0};
    game.Step(500);
    const float x = Walls().x;
    game.Step(10);
    EXPECT_EQ(Walls().x, x) << "held against the limit, the wall stays";
    EXPECT_LT(x, game.safe().xMax());
}

TEST_F(Keys, MoveNothingOnTheMenuOrWhileTheArenaIsReLaid) {
    for (auto enter : {+[](PlayWorld& g) { g.gm().gameStarted = false; }, +[](PlayWorld& g) { g.gm().levelLoading = true; }}) {
        enter(game);
        EXPECT_EQ(KeysMove({1, 1}), Vec2(0, 0));
        game.gm().gameStarted = true;
        game.gm().levelLoading = false;
    }
}

}  // namespace
