// The arena follows the window: after a resize or a turn of the phone the walls stand at the new
// safe area's edges on the menu, in play and at game over, a level keeps what it did to them, and
// the ball neither jumps nor gets lost because the walls moved.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/d2/Camera.h"
#include "game/core/CornerBox.h"
#include "tests/game/PlayWorld.h"

namespace {

using engine::Vec2;
using game::GameBar;
using play_test::PlayWorld;

constexpr const char* TAGS[] = {"barTop", "barBottom", "barLeft", "barRight"};

struct Shape {
    const char* name;
    int width, height;
    engine::Rect safeArea;  // empty: the whole screen
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape SHAPES[] = {
    {"Landscape1280x720", 1280, 720, {}},
    {"Wide1600x900", 1600, 900, {}},
    {"SmallPortrait360x640", 360, 640, {}},
    {"TurnedPhone960x540", 960, 540, {}},
    {"NotchedLandscape", 1600, 900, {60, 0, 1480, 880}},
};

class ArenaRefit : public ::testing::TestWithParam<Shape> {
protected:
    void Resize(const Shape& s) {
        game.world.screen.width = s.width;
        game.world.screen.height = s.height;
        game.world.screen.safeAreaOverride = s.safeArea;
    }
    float Length(const GameBar& bar) const { return bar.IsHorizontal() ? bar.GetWidth() : bar.GetHeight(); }

    // Every wall at full size on its edge of the safe area as it is now, as a fresh fit puts it.
    void ExpectFitted() {
        const engine::Rect area = game.safe();
        const GameBar& top = game.bar("barTop");
        const GameBar& bottom = game.bar("barBottom");
        const GameBar& left = game.bar("barLeft");
        const GameBar& right = game.bar("barRight");
        EXPECT_NEAR(top.GetYMax(), area.yMax(), 1e-4f);
        EXPECT_NEAR(bottom.GetYMin(), area.y, 1e-4f);
        EXPECT_NEAR(left.GetXMin(), area.x, 1e-4f);
        EXPECT_NEAR(right.GetXMax(), area.xMax(), 1e-4f);
        for (const GameBar* h : {&top, &bottom}) {
            EXPECT_NEAR(h->GetXMin(), area.x, 1e-4f) << h->gameObject().tag;
            EXPECT_NEAR(h->GetXMax(), area.xMax(), 1e-4f) << h->gameObject().tag;
        }
        for (const GameBar* v : {&left, &right}) {
            EXPECT_NEAR(v->GetYMax(), area.yMax() - 0.3f, 1e-4f) << v->gameObject().tag;
            EXPECT_NEAR(v->GetYMin(), area.y + 0.3f, 1e-4f) << v->gameObject().tag;
        }
        EXPECT_NEAR(top.scaleRate, top.GetWidth() / 4, 1e-5f);
        EXPECT_NEAR(left.scaleRate, left.GetHeight() / 5, 1e-5f);
    }

    PlayWorld game;
};

TEST_P(ArenaRefit, OnTheMenuTheWallsAndTheMenuBallFollowTheScreen) {
    // The menu ball flies far out on the wide screen, then the window narrows under it.
    Resize({"wide", 2400, 900, {}});
    game.Step();
    game.ball().rigidbody->Teleport({12, 3});
    Resize(GetParam());
    game.Step();
    ExpectFitted();
    const engine::Camera* cam = game.world.MainCamera();
    const engine::Vec3 high = cam->ViewportToWorldPoint({1, 1, 0});
    const Vec2 p = game.ball().rigidbody->position();
    EXPECT_LE(p.x + game.ball().radius, high.x + 1e-4f) << "the menu ball stays on the screen";
    EXPECT_LE(p.y + game.ball().radius, high.y + 1e-4f);
}

TEST_P(ArenaRefit, InPlayTheLevelKeepsEachWallsLengthAndSlideAndTheBallFliesOn) {
    game.StartGame();
    GameBar& top = game.bar("barTop");
    GameBar& left = game.bar("barLeft");
    // Two hits off the top wall, slid a quarter of its length right; one hit off the left wall.
    top.Collide(false);
    top.Collide(false);
    top.SetPosition(top.GetPosition() + engine::Vec3{top.originalScaleX * 0.25f, 0, 0});
    left.Collide(false);
    const float topShare = top.GetWidth() / top.originalScaleX;
    const float leftShare = left.GetHeight() / left.originalScaleY;
    const float slide = (top.GetPosition().x - top.originalPositionX) / top.originalScaleX;
    const int topHitsBefore = top.hits;
    // The ball near the middle, where every screen's arena has room for it.
    game.Aim({0.3f, -0.4f}, {0.02f, 0.01f});

    Resize(GetParam());
    game.Step();

    EXPECT_TRUE(game.gm().gameStarted) << "a resize ends no game";
    EXPECT_EQ(top.hits, topHitsBefore);
    EXPECT_NEAR(top.GetWidth() / top.originalScaleX, topShare, 1e-4f);
    EXPECT_NEAR(left.GetHeight() / left.originalScaleY, leftShare, 1e-4f);
    EXPECT_NEAR((top.GetPosition().x - top.originalPositionX) / top.originalScaleX, slide, 1e-4f);
    const engine::Rect area = game.safe();
    EXPECT_NEAR(top.GetYMax(), area.yMax(), 1e-4f) << "on the new top edge";
    EXPECT_NEAR(left.GetXMin(), area.x, 1e-4f) << "on the new left edge";
    EXPECT_LE(top.GetXMax(), area.xMax() + 1e-4f);
    // No jump: one step of its own velocity from where it was.
    const Vec2 p = game.ball().rigidbody->position();
    EXPECT_NEAR(p.x, 0.32f, 1e-4f);
    EXPECT_NEAR(p.y, -0.39f, 1e-4f);

    // The next level restores the walls to the new screen's full size.
    game.bars().ResetPosition();
    ExpectFitted();
}

TEST_P(ArenaRefit, AWallAtFullLengthStaysImmovableAfterARefit) {
    game.StartGame();
    Resize(GetParam());
    game.Step();
    for (const char* tag : TAGS) {
        GameBar& bar = game.bar(tag);
        const engine::Vec3 before = bar.GetPosition();
        bar.Move({0.2f, 0.2f});
        EXPECT_EQ(bar.GetPosition().x, before.x) << tag << " is still at full length";
        EXPECT_EQ(bar.GetPosition().y, before.y) << tag;
    }
}

TEST_P(ArenaRefit, ABallOutsideTheNarrowerArenaIsKeptInsideNotLost) {
    // From a very wide window the ball flies near its right wall; the window turns narrow.
    Resize({"wide", 2400, 900, {}});
    game.Step();
    game.StartGame();
    const float farRight = game.bar("barRight").GetXMin() - game.ball().radius - 0.05f;
    game.Aim({farRight, 3.5f}, {0.01f, 0});
    Resize(GetParam());
    game.Step();
    EXPECT_TRUE(game.gm().gameStarted) << "the walls moving in lose no ball";
    const Vec2 p = game.ball().rigidbody->position();
    EXPECT_LE(p.x + game.ball().radius, game.bar("barRight").GetXMin() + 0.02f);
    EXPECT_LE(p.y + game.ball().radius, game.bar("barTop").GetYMin() + 0.02f);
    // And it plays on: a few steps later it has struck the right wall, not passed it.
    game.Step(20);
    EXPECT_TRUE(game.gm().gameStarted);
    EXPECT_GT(game.score().scoreInt, 0) << "the hit was counted";
}

TEST_P(ArenaRefit, AtGameOverAndInTheNextGameTheArenaHasTheNewShape) {
    game.StartGame();
    game.bar("barTop").Collide(false);
    game.gm().SetGameOver();
    game.Step();
    Resize(GetParam());
    game.Step();
    // The play rectangle and the corner areas follow the walls too.
    const GameBar& left = game.bar("barLeft");
    const GameBar& top = game.bar("barTop");
    EXPECT_NEAR(game.bars().gameRect.x, left.GetXMax() + 0.8f, 1e-4f);
    EXPECT_NEAR(game.bars().gameRect.yMax(), top.GetYMin(), 1e-3f);
    const engine::Rect area = game.safe();
    const auto* corner = game.gm().corners[0].get();  // top right
    ASSERT_NE(corner, nullptr);
    const float s = corner->transform().localScale.x * 0.5f;
    EXPECT_NEAR(corner->transform().position().x, area.xMax() - s, 1e-4f);
    EXPECT_NEAR(corner->transform().position().y, area.yMax() - s, 1e-4f);

    game.gm().RestartGame();
    game.Step();
    ExpectFitted();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArenaRefit, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArenaRefitOnce, AFrameWithTheSameScreenMovesNothing) {
    PlayWorld game;
    game.StartGame();
    GameBar& top = game.bar("barTop");
    top.Collide(false);
    top.SetPosition(top.GetPosition() + engine::Vec3{0.4f, 0, 0});
    const engine::Vec3 before = top.GetPosition();
    const float width = top.GetWidth();
    game.Step(3);
    EXPECT_EQ(top.GetPosition().x, before.x);
    EXPECT_EQ(top.GetWidth(), width);
}

}  // namespace
