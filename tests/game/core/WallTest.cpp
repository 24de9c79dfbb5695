// The walls: shortening per hit, drag limits at every end with and without the neighbour in the
// corner, the level-up rule.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/d2/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/PlayWorld.h"

namespace {

using engine::Vec2;
using game::GameBar;
using play_test::PlayWorld;

// Each test gets its own world with a game already started, since hits on the walls do not count
// before that.
class Walls : public ::testing::Test {
protected:
    void SetUp() override { game.StartGame(); }

    // A counted hit of the wall, as the ball's bounce makes it.
    void Hit(const char* tag) { game.bars().RegisterCollision(tag); }
    // Slides a wall along its own axis straight to a centre, as a drag would have.
    void SlideTo(GameBar& bar, float along) {
        // The conditional below yields the coordinate itself, not a copy, so the assignment
        // replaces x for a horizontal wall or y for a vertical one and the rest of the position
        // goes back as it was read.
        engine::Vec3 p = bar.GetPosition();
        (bar.IsHorizontal() ? p.x : p.y) = along;
        bar.SetPosition(p);
    }

    PlayWorld game;
};

// A horizontal wall loses a quarter of its full length per hit and a vertical one a fifth; that
// same step is also the shortest length each can reach.
struct LengthCase {
    const char* tag;
    float fractions[5];  // of the full length after 1 ... 5 counted hits
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.tag; }

class WallLength : public Walls, public ::testing::WithParamInterface<LengthCase> {};

// Lengths are compared with the full length and not with the previous one, so a step taken from
// the already shortened wall would fail: barLeft after three hits must be 0.4 of full, not 0.8 x
// 0.8 x 0.8 = 0.512.
TEST_P(WallLength, ShortensByAStepPerHitDownToItsMinimum) {
    const LengthCase& c = GetParam();
    GameBar& bar = game.bar(c.tag);
    // Read before the first hit, as every fraction refers to it.
    const float full = bar.IsHorizontal() ? bar.GetWidth() : bar.GetHeight();
    for (int hit = 0; hit < 5; ++hit) {
        bar.Collide(false);
        const float length = bar.IsHorizontal() ? bar.GetWidth() : bar.GetHeight();
        EXPECT_NEAR(length, full * c.fractions[hit], 1e-4f) << "after hit " << hit + 1;
        // Length and count part ways at the minimum: the top wall stays at a quarter from the
        // third hit on, while hits goes on to 5.
        EXPECT_EQ(bar.hits, hit + 1) << "every hit counts, the last ones too";
        // The wall shortens at both ends around its centre.
        EXPECT_NEAR(bar.IsHorizontal() ? bar.GetPosition().x : bar.GetPosition().y,
                    bar.IsHorizontal() ? bar.originalPositionX : bar.originalPositionY, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWall, WallLength,
                         ::testing::Values(LengthCase{"barTop", {0.75f, 0.5f, 0.25f, 0.25f, 0.25f}},
                                           LengthCase{"barBottom", {0.75f, 0.5f, 0.25f, 0.25f, 0.25f}},
                                           LengthCase{"barLeft", {0.8f, 0.6f, 0.4f, 0.2f, 0.2f}},
                                           LengthCase{"barRight", {0.8f, 0.6f, 0.4f, 0.2f, 0.2f}}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The horizontal walls span the whole width of the safe area and the vertical ones fit between
// them, so at full length the four close the arena without overlapping. The drag limits and the
// outlines' gaps build on this layout.
TEST_F(Walls, FitTheSafeAreaWithHorizontalWallsCoveringTheCorners) {
    const engine::Rect area = game.safe();
    const GameBar& top = game.bar("barTop");
    const GameBar& left = game.bar("barLeft");
    EXPECT_NEAR(top.GetXMin(), area.x, 1e-4f);
    EXPECT_NEAR(top.GetXMax(), area.xMax(), 1e-4f);
    EXPECT_NEAR(top.GetYMax(), area.yMax(), 1e-4f);
    EXPECT_NEAR(top.GetHeight(), 0.3f, 1e-6f);
    // The vertical walls leave one wall thickness free at each end, which the horizontal walls fill.
    EXPECT_NEAR(left.GetYMax(), area.yMax() - 0.3f, 1e-4f);
    EXPECT_NEAR(left.GetYMin(), area.y + 0.3f, 1e-4f);
    EXPECT_NEAR(left.GetXMin(), area.x, 1e-4f);
    // scaleRate is the length one hit takes off, so it has to follow the wall's fitted size: a
    // fifth of a vertical wall's height, a quarter of a horizontal wall's width.
    EXPECT_NEAR(game.bar("barRight").scaleRate, left.GetHeight() / 5, 1e-5f);
    EXPECT_NEAR(top.scaleRate, top.GetWidth() / 4, 1e-5f);
}

// One drag far past a wall's end: where that end stops.
struct LimitCase {
    const char* tag;
    Vec2 drag;
    bool neighbourInCorner;  // the wall at that end reaches into the corner square
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.tag; }

class DragLimit : public Walls, public ::testing::WithParamInterface<LimitCase> {};

// Puts the neighbour at the dragged end either into the corner square or out of it, drags far past
// that end, and compares where the wall stops. With the corner taken the wall ends at the
// neighbour's inner face; with the corner free it runs on to the safe area's edge.
TEST_P(DragLimit, StopsAtTheEdgeOrAgainstTheNeighbourHoldingTheCorner) {
    const LimitCase& c = GetParam();
    const engine::Rect area = game.safe();
    GameBar& bar = game.bar(c.tag);
    bar.Collide(false);  // a counted hit makes it movable
    const bool horizontal = bar.IsHorizontal();
    // Each case drags along the wall's own axis, so the sign of that one coordinate tells which
    // end is tested.
    const bool towardsMax = (horizontal ? c.drag.x : c.drag.y) > 0;

    // The neighbour at that end: a vertical wall for a horizontal one, and the other way round.
    GameBar& neighbour = game.bar(horizontal ? (towardsMax ? "barRight" : "barLeft") : (towardsMax ? "barTop" : "barBottom"));
    // Which end of the neighbour lies in the shared corner depends on the dragged wall, not on the
    // drag. barTop dragged right meets barRight at its upper end, and barBottom dragged right
    // meets the same wall at its lower end. The tag is made a string so that its text is compared
    // and not the pointer.
    const bool ownEndIsMax = horizontal ? std::string(c.tag) == "barTop" : std::string(c.tag) == "barRight";
    if (c.neighbourInCorner) {
        // Shortened and slid flush with the safe area's edge at this wall's end.
        neighbour.Collide(false);
        // The edge is taken along the neighbour's own axis: the top or bottom edge for a vertical
        // neighbour, the right or left one for a horizontal neighbour.
        const float edge = ownEndIsMax ? (neighbour.IsHorizontal() ? area.xMax() : area.yMax())
                                       : (neighbour.IsHorizontal() ? area.x : area.y);
        // Measured after the hit above, because the shortened length decides how far the centre
        // must sit from the edge for the end to be flush.
        const float half = (neighbour.IsHorizontal() ? neighbour.GetWidth() : neighbour.GetHeight()) * 0.5f;
        SlideTo(neighbour, ownEndIsMax ? edge - half : edge + half);
    } else if (!horizontal) {
        // A horizontal neighbour out of the corner: shortened in its middle, clear of both corners.
        neighbour.Collide(false);
        // At full length a horizontal wall fills both corners, so it has to be shortened for this
        // case. Two hits leave half its length around the centre, with a quarter of the full
        // length free at each end.
        neighbour.Collide(false);
    }
    // Otherwise the vertical neighbour stays at full length, its end exactly one thickness short
    // of the edge: just outside the corner square.
    ASSERT_EQ(ownEndIsMax ? neighbour.UsingSharedSpaceMax() : neighbour.UsingSharedSpaceMin(), c.neighbourInCorner);

    // The neighbour may have been hit and so be movable too, but the drag has no part along its
    // axis, so it stays where it was set up.
    game.bars().Move(c.drag);

    float end = 0, expected = 0;
    if (horizontal) {
        end = towardsMax ? bar.GetXMax() : bar.GetXMin();
        // The neighbour's inner face, the side turned towards the arena: the right wall's left
        // side when dragging right, the left wall's right side when dragging left.
        const float face = towardsMax ? neighbour.GetXMin() : neighbour.GetXMax();
        expected = c.neighbourInCorner ? face : (towardsMax ? area.xMax() : area.x);
    } else {
        end = towardsMax ? bar.GetYMax() : bar.GetYMin();
        const float face = towardsMax ? neighbour.GetYMin() : neighbour.GetYMax();
        expected = c.neighbourInCorner ? face : (towardsMax ? area.yMax() : area.y);
    }
    EXPECT_NEAR(end, expected, 1e-4f);
    // The centre is exactly the limit the wall reported for that drag.
    const engine::Vec3 limit = bar.CheckCollision(c.drag);
    // Asking for the limit again after the move must give the same place, and the comparison is
    // exact because the wall is set onto the limit, not merely near it.
    EXPECT_EQ(horizontal ? bar.GetPosition().x : bar.GetPosition().y, horizontal ? limit.x : limit.y);
}

// Sixteen cases: four walls, both ends of each, with the corner free and taken.
INSTANTIATE_TEST_SUITE_P(
    BothEndsOfEachWall, DragLimit,
    ::testing::Values(LimitCase{"barTop", {20, 0}, false}, LimitCase{"barTop", {20, 0}, true},
                      LimitCase{"barTop", {-20, 0}, false}, LimitCase{"barTop", {-20, 0}, true},
                      LimitCase{"barBottom", {20, 0}, false}, LimitCase{"barBottom", {20, 0}, true},
                      LimitCase{"barBottom", {-20, 0}, false}, LimitCase{"barBottom", {-20, 0}, true},
                      LimitCase{"barLeft", {0, 20}, false}, LimitCase{"barLeft", {0, 20}, true},
                      LimitCase{"barLeft", {0, -20}, false}, LimitCase{"barLeft", {0, -20}, true},
                      LimitCase{"barRight", {0, 20}, false}, LimitCase{"barRight", {0, 20}, true},
                      LimitCase{"barRight", {0, -20}, false}, LimitCase{"barRight", {0, -20}, true}),
    [](const auto& info) {
        const LimitCase& c = info.param;
        // One coordinate of every drag is zero, so the sum carries the direction's sign for both
        // kinds of wall. Wall, direction and corner together keep the test names unique, as
        // GoogleTest requires, for example barTop_TowardsMin_CornerFree.
        const bool up = c.drag.x + c.drag.y > 0;
        return std::string(c.tag) + (up ? "_TowardsMax" : "_TowardsMin") + (c.neighbourInCorner ? "_NeighbourInCorner" : "_CornerFree");
    });

// Both horizontal walls get the same drag, but only the top one has been hit. The right wall is
// still at full length and so outside the corner, which lets the top wall reach the safe area's
// edge.
TEST_F(Walls, AWallNotHitThisLevelIgnoresADragPastItsLimitWhileAHitOneStopsOnIt) {
    GameBar& top = game.bar("barTop");
    GameBar& bottom = game.bar("barBottom");
    top.Collide(false);
    const float bottomX = bottom.GetPosition().x;
    game.bars().Move({20, 0});
    EXPECT_NEAR(top.GetXMax(), game.safe().xMax(), 1e-4f);
    EXPECT_EQ(bottom.GetPosition().x, bottomX);
}

// One diagonal drag serves both kinds of wall: the top wall takes only the 0.2 in x and the left
// wall only the -0.3 in y. The cross axis is compared exactly, since it must not be touched at
// all.
TEST_F(Walls, FollowADragWithinTheLimitsAlongTheirOwnAxisOnly) {
    for (const char* tag : {"barTop", "barLeft"}) game.bar(tag).Collide(false);
    GameBar& top = game.bar("barTop");
    GameBar& left = game.bar("barLeft");
    GameBar& bottom = game.bar("barBottom");
    // Taken after the hits, so the differences below come from the drag alone.
    const engine::Vec3 top0 = top.GetPosition(), left0 = left.GetPosition(), bottom0 = bottom.GetPosition();
    game.bars().Move({0.2f, -0.3f});
    EXPECT_NEAR(top.GetPosition().x, top0.x + 0.2f, 1e-5f);
    EXPECT_EQ(top.GetPosition().y, top0.y);
    EXPECT_NEAR(left.GetPosition().y, left0.y - 0.3f, 1e-5f);
    EXPECT_EQ(left.GetPosition().x, left0.x);
    EXPECT_EQ(bottom.GetPosition().x, bottom0.x) << "a wall at full length does not move";
}

// The hits are counted over all walls together. Fourteen in turn give the top and left walls four
// each and the other two three each, and one more on the top wall makes fifteen.
TEST_F(Walls, TheFifteenthCountedHitChangesTheLevelAndRestoresTheWalls) {
    const char* tags[] = {"barTop", "barLeft", "barBottom", "barRight"};
    for (int i = 0; i < 14; ++i) Hit(tags[i % 4]);
    EXPECT_EQ(game.score().levelInt, 1);
    // The walls must still be short just before the last hit, or the restored sizes below would
    // prove nothing.
    EXPECT_LT(game.bar("barTop").GetWidth(), game.bar("barTop").originalScaleX);
    Hit("barTop");
    EXPECT_EQ(game.score().levelInt, 2);
    for (const char* tag : tags) {
        const GameBar& bar = game.bar(tag);
        EXPECT_EQ(bar.hits, 0) << tag;
        EXPECT_EQ(bar.GetWidth(), bar.originalScaleX) << tag;
        EXPECT_EQ(bar.GetHeight(), bar.originalScaleY) << tag;
        EXPECT_EQ(bar.GetPosition().x, bar.originalPositionX) << tag;
    }
    // The level change is complete when the hit returns, without a further step.
    EXPECT_FALSE(game.gm().levelLoading);
}

// Collide called on the wall itself with true adds to its hits but never starts a level change.
// The next hit through Hit finds sixteen in all, so the rule has to accept fifteen or more; a test
// for exactly fifteen would be passed over and the level would never change.
TEST_F(Walls, LightningHitsCountWithoutTheCheckSoTheLevelChangesAtTheNextBallHit) {
    for (int i = 0; i < 15; ++i) game.bar("barLeft").Collide(true);
    EXPECT_EQ(game.bar("barLeft").hits, 15);
    EXPECT_EQ(game.score().levelInt, 1);
    Hit("barRight");
    EXPECT_EQ(game.score().levelInt, 2);
    EXPECT_EQ(game.bar("barLeft").hits, 0);
}

// Twenty hits are more than the fifteen a level takes, so a hit that counted here would show in
// the level as well as in the wall's size.
TEST_F(Walls, InTheDesignShopAHitChangesNothing) {
    game.world.LoadScene("ShopSceneBackground");
    game.Step();
    ASSERT_TRUE(game.gm().inShop);
    GameBar& top = game.bar("barTop");
    for (int i = 0; i < 20; ++i) Hit("barTop");
    EXPECT_EQ(top.hits, 0);
    EXPECT_EQ(top.GetWidth(), top.originalScaleX);
    EXPECT_EQ(game.score().levelInt, 1);
    EXPECT_TRUE(top.IsDrawn()) << "the design shop shows the walls round its preview";
}

// Both walls start shrinking together and only the left one is stopped, so the top wall shows in
// the same run that shrinking goes on to the minimum and no further.
TEST_F(Walls, TheNukeShrinksAWallAUnitASecondDownToItsMinimumUntilStopped) {
    GameBar& left = game.bar("barLeft");
    GameBar& top = game.bar("barTop");
    const float full = left.GetHeight();
    left.ChangeSizeOverTime(1);
    top.ChangeSizeOverTime(1);
    for (int i = 0; i < 30; ++i) game.world.Tick(1.0 / 60);  // half a second
    // Thirty frames of 1/60 second at one unit a second take off half a unit; the tolerance of
    // 0.03 allows for just under two frames' worth.
    EXPECT_NEAR(left.GetHeight(), full - 0.5f, 0.03f);
    left.StopSizeChange();
    const float stopped = left.GetHeight();
    // Ten more seconds: the stopped wall must not change at all, while the other has time to lose
    // three quarters of its width.
    for (int i = 0; i < 600; ++i) game.world.Tick(1.0 / 60);
    EXPECT_EQ(left.GetHeight(), stopped);
    EXPECT_NEAR(top.GetWidth(), top.originalScaleX * 0.25f, 1e-4f) << "held at its minimum";
}

TEST_F(Walls, HitsOnTheMenuAndInTheTutorialCountNothing) {
    game.gm().gameStarted = false;
    Hit("barTop");
    EXPECT_EQ(game.bar("barTop").hits, 0);
    EXPECT_EQ(game.bar("barTop").GetWidth(), game.bar("barTop").originalScaleX);

    game.gm().isTutorial = true;
    game.bars().SetTutorialSize();
    EXPECT_EQ(game.bar("barTop").hits, 0);
    EXPECT_NEAR(game.bar("barTop").GetWidth(), game.bar("barTop").originalScaleX * 0.5f, 1e-4f);
    EXPECT_NEAR(game.bar("barLeft").GetHeight(), game.bar("barLeft").originalScaleY * 0.6f, 1e-4f);
}

TEST_F(Walls, AVerticalWallMeetingTheTopWallWithinAHalfTenthGetsTheTopGap) {
    GameBar& left = game.bar("barLeft");
    const GameBar& top = game.bar("barTop");
    // At full length the wall already touches the top wall; only a shortened one has room to be
    // placed just below it.
    left.Collide(false);
    // The left wall's upper-left corner 0.04 below the top wall's lower-left corner.
    SlideTo(left, top.GetYMin() - left.GetHeight() * 0.5f - 0.04f);
    // The result comes in steps of a tenth, so it can be compared exactly: a gap of 0.04 gives 0.0
    // and one of 0.06 gives 0.1.
    EXPECT_EQ(left.ClosestDistanceTop(), 0.0);
    SlideTo(left, top.GetYMin() - left.GetHeight() * 0.5f - 0.06f);
    EXPECT_EQ(left.ClosestDistanceTop(), 0.1);
    // 10.0 is the answer for a wall that has no such gap to measure, far above the values for
    // walls that nearly touch.
    EXPECT_EQ(top.ClosestDistanceTop(), 10.0) << "a horizontal wall has no gap";
}

// Takes the left wall through three states, both ends touching, none, then only the lower one, and
// checks the outline's sprite after a step each time, since the outline picks it from the wall's
// place then and not when the wall is moved.
TEST_F(Walls, OutlinesFollowTheirWallsAndOpenTheEndsThatMeetAHorizontalWall) {
    GameBar& left = game.bar("barLeft");
    engine::GameObject* outline = game.world.Find("LeftBarOutline");
    ASSERT_NE(outline, nullptr);
    // The picture is drawn by the outline's first child, while the outline object itself carries
    // the rectangle checked further down.
    auto* line = outline->transform.GetChild(0)->gameObject().GetComponent<engine::Image>();
    game.Step(2);
    EXPECT_TRUE(line->IsEnabled());
    EXPECT_EQ(line->sprite->name, "outline_gap_both") << "at full length both ends meet the horizontal walls";

    // Shortening around the centre pulls both ends away from the horizontal walls at once, so the
    // outline closes.
    left.Collide(false);
    game.Step();
    EXPECT_EQ(line->sprite->name, "outline");
    SlideTo(left, game.bar("barBottom").GetYMax() + left.GetHeight() * 0.5f);
    game.Step();
    EXPECT_EQ(line->sprite->name, "outline_gap_bottom");

    // The outline's rectangle sits over the wall, in the canvas's pixels.
    game.Step();
    game.world.Tick(0);  // lay the canvas out
    const auto* rect = outline->GetComponent<engine::RectTransform>();
    const engine::Camera* cam = game.world.MainCamera();
    const engine::Vec3 centre = cam->WorldToScreenPoint(left.GetPosition());
    EXPECT_NEAR(rect->screenRect.center().x, centre.x, 0.5f);
    EXPECT_NEAR(rect->screenRect.center().y, centre.y, 0.5f);
    // The wall's height is in world units and the outline's in pixels, so it is divided by the
    // units one pixel covers.
    EXPECT_NEAR(rect->screenRect.height, left.GetHeight() / cam->UnitsPerPixel(), 0.5f);

    game.bars().Hide();
    game.Step();
    EXPECT_FALSE(line->IsEnabled()) << "an undrawn wall has no outline";
}

}  // namespace
