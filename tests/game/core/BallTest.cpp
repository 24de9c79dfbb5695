// The ball: hits at the inner faces, bounce angles away from and in the corners, preset angles,
// start speeds and the level-change cap, escapes with one and with two balls.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "tests/game/PlayWorld.h"

namespace {

using engine::Vec2;
using game::BallScript;
using game::GameBar;
using play_test::PlayWorld;

// The result lies between -180 and 180, so a ball sent off at 200 degrees reads back as -160. A
// caller comparing with a range such as 190 to 350 has to unwrap the angle first.
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::RAD_TO_DEG; }

// Each test gets its own PlayWorld with the game already running. A test that has to change
// something before the start, or needs the menu or shop ball, builds its own PlayWorld instead of
// using this fixture.
class Ball : public ::testing::Test {
protected:
    void SetUp() override { game.StartGame(); }
    BallScript& ball() { return game.ball(); }
    PlayWorld game;
};

// The first point (along x) at which the ball's right edge reaches the value.
float ReachingFrom(float target, float radius) {
    // The subtraction rounds, so adding the radius back can miss the target by a tiny amount. The
    // loops move x one representable float at a time, first up until the sum is no longer below
    // the target, then down until it is no longer above.
    float x = target - radius;
    while (x + radius < target) x = std::nextafter(x, 1e9f);
    while (x + radius > target) x = std::nextafter(x, -1e9f);
    return x;
}

TEST_F(Ball, AHitExactlyAtTheInnerFaceCounts) {
    const GameBar& right = game.bar("barRight");
    const float face = right.GetXMin();
    const float x = ReachingFrom(face, ball().radius);
    // The search only promises a sum that is not above the face. Without exact equality the next
    // check would not be testing the boundary itself.
    ASSERT_EQ(x + ball().radius, face);
    EXPECT_EQ(ball().CheckCollision(x, 0), &right);
    EXPECT_EQ(ball().CheckCollision(std::nextafter(x, -1e9f), 0), nullptr) << "just short of the face flies on";
}

TEST_F(Ball, ReachingAnInnerFaceBesideAShortWallFliesOnUntilItEscapes) {
    GameBar& top = game.bar("barTop");
    for (int i = 0; i < 3; ++i) top.Collide(false);  // a quarter of its length, in the middle
    // Starting 0.6 past the shortened wall's right end leaves nothing above the ball. Its top edge
    // is 0.05 short of the inner face, so the first step of 0.1 carries it across the line where a
    // full wall would have bounced it.
    const float x = top.GetXMax() + 0.6f;
    game.Aim({x, top.GetYMin() - ball().radius - 0.05f}, {0, 0.1f});
    game.Step();
    EXPECT_FALSE(game.gm().gameOver);
    EXPECT_GT(ball().velocity.y, 0) << "no bounce beside the wall";
    // Five more steps add 0.5 of upward travel, enough to leave the wall's whole thickness behind.
    // Crossing the inner face alone must not end the game, which is why the two checks are
    // separate.
    game.Step(5);
    EXPECT_TRUE(game.gm().gameOver) << "past the top wall's outer face the game ends";
}

// The limits are degrees written as one unbroken interval with low below high. A range across zero
// therefore starts negative: the left wall uses -80 to 80, not 280 to 80.
struct BounceCase {
    const char* name;
    const char* wall;
    Vec2 from;      // where the ball starts, as a fraction of the way from the arena's centre to its corner
    Vec2 velocity;  // towards the wall
    float low, high;
};
void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }

class Bounce : public Ball, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, LeavesWithinTheRangeAndCoversIt) {
    const BounceCase& c = GetParam();
    // A fraction of 1 leaves the ball's edge 0.1 short of the inner face, so a throw of 0.2
    // strikes within a single step. Fractions of 0.9 or 0.95 on the other axis bring it near a
    // corner without touching the second wall.
    const float inX = game.bar("barRight").GetXMin() - ball().radius - 0.1f;
    const float inY = game.bar("barTop").GetYMin() - ball().radius - 0.1f;
    const float mid = (c.low + c.high) / 2;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 200; ++i) {
        game.bars().ResetPosition();  // full walls, none counted: every throw hits
        game.Aim({c.from.x * inX, c.from.y * inY}, c.velocity);
        game.Step();
        ASSERT_FALSE(game.gm().gameOver);
        // Moves the heading to the turn nearest the middle of the range, so that minimum and
        // maximum compare properly. For the top wall the middle is 270: a heading of -60 differs
        // from it by 30 and becomes 300, inside 190 to 350.
        const float a = mid + engine::mathf::DeltaAngle(mid, AngleOf(ball().velocity));
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        EXPECT_NEAR(ball().velocity.Length(), ball().speed, 1e-5f);
    }
    EXPECT_GE(lowest, c.low - 1e-3f);
    EXPECT_LE(highest, c.high + 1e-3f);
    // The bounds alone would also pass for a constant angle. Over 200 throws a 160-degree range
    // has to show a spread above 136 degrees, and an 80-degree corner range one above 68.
    EXPECT_GT(highest - lowest, (c.high - c.low) * 0.85f) << "a random angle across the whole range";
}

// In a corner the range is cut at the wall's perpendicular and the half leading away from the
// other wall remains. The top wall's 190 to 350 becomes 190 to 270 beside the right wall and 270
// to 350 beside the left.
INSTANTIATE_TEST_SUITE_P(
    AwayFromAndInTheCorners, Bounce,
    ::testing::Values(BounceCase{"Top", "barTop", {0, 1}, {0, 0.2f}, 190, 350},
                      BounceCase{"Bottom", "barBottom", {0, -1}, {0, -0.2f}, 10, 170},
                      BounceCase{"Left", "barLeft", {-1, 0}, {-0.2f, 0}, -80, 80},
                      BounceCase{"Right", "barRight", {1, 0}, {0.2f, 0}, 100, 260},
                      BounceCase{"TopInTopRightCorner", "barTop", {0.9f, 1}, {0, 0.2f}, 190, 270},
                      BounceCase{"TopInTopLeftCorner", "barTop", {-0.9f, 1}, {0, 0.2f}, 270, 350},
                      BounceCase{"BottomInBottomRightCorner", "barBottom", {0.9f, -1}, {0, -0.2f}, 90, 170},
                      BounceCase{"BottomInBottomLeftCorner", "barBottom", {-0.9f, -1}, {0, -0.2f}, 10, 90},
                      BounceCase{"LeftInTopLeftCorner", "barLeft", {-1, 0.95f}, {-0.2f, 0}, -80, 0},
                      BounceCase{"LeftInBottomLeftCorner", "barLeft", {-1, -0.95f}, {-0.2f, 0}, 0, 80},
                      BounceCase{"RightInTopRightCorner", "barRight", {1, 0.95f}, {0.2f, 0}, 180, 260},
                      BounceCase{"RightInBottomRightCorner", "barRight", {1, -0.95f}, {0.2f, 0}, 100, 180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ball, IsPutBackAgainstTheInnerFaceOfTheWallItHits) {
    const GameBar& left = game.bar("barLeft");
    // The gap is 0.05 and the step 0.2, so an uncorrected ball would end 0.15 inside the wall. The
    // checks below want it exactly touching the face, with its height unchanged.
    game.Aim({left.GetXMax() + ball().radius + 0.05f, 0.5f}, {-0.2f, 0});
    game.Step();
    EXPECT_NEAR(ball().rigidbody->position().x, left.GetXMax() + ball().radius, 1e-5f);
    EXPECT_NEAR(ball().rigidbody->position().y, 0.5f, 1e-5f);
    EXPECT_EQ(game.score().scoreInt, 1);
    EXPECT_EQ(left.hits, 1);
}

TEST_F(Ball, APresetAngleIsUsedForEveryBounceUntilReplaced) {
    ball().nextAngle = 200;
    for (int i = 0; i < 2; ++i) {
        game.bars().ResetPosition();
        game.Aim({0, game.bar("barTop").GetYMin() - ball().radius - 0.05f}, {0, 0.2f});
        game.Step();
        EXPECT_NEAR(AngleOf(ball().velocity), -160, 1e-3f) << "bounce " << i + 1;
        EXPECT_EQ(ball().nextAngle, 200) << "it stays set";
    }
    // A new value takes effect at the very next bounce, where 250 reads back as -110. The walls
    // are not reset before this throw, so it relies on the once-hit top wall still covering the
    // middle.
    ball().nextAngle = 250;
    game.Aim({0, game.bar("barTop").GetYMin() - ball().radius - 0.05f}, {0, 0.2f});
    game.Step();
    EXPECT_NEAR(AngleOf(ball().velocity), -110, 1e-3f);
}

struct SpeedCase {
    const char* name;
    int beginnerGamesLeft;
    int level;
    float speed;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

// Not built on the Ball fixture, because that starts the game in SetUp and the beginner count has
// to be in place before StartGame.
class StartSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(StartSpeed, DependsOnTheBeginnerGamesAndTheLevelWithoutACap) {
    const SpeedCase& c = GetParam();
    PlayWorld game;
    game.gm().statisticsManager->skipGameCount = c.beginnerGamesLeft;
    game.gm().StartGame();
    if (c.level > 1) {
        // A revive keeps the level: the ball starts at that level's speed.
        game.score().levelInt = c.level;
        game.ball().InitRespawn();
    }
    EXPECT_NEAR(game.ball().speed, c.speed, 1e-6f);
    EXPECT_NEAR(game.ball().velocity.Length(), c.speed, 1e-6f);
    EXPECT_EQ(game.ball().rigidbody->position(), Vec2(0, 0));
}

// The base is 0.06 while beginner games are left and 0.09 afterwards, plus 0.015 for each level
// above the first. Level 20 gives 0.09 + 19 * 0.015 = 0.375, which a revive does not cut to the
// 0.29 that limits level changes.
INSTANTIATE_TEST_SUITE_P(Games, StartSpeed,
                         ::testing::Values(SpeedCase{"FirstGameOfANewPlayer", 5, 1, 0.06f},
                                           SpeedCase{"LastBeginnerGameAtLevelThree", 1, 3, 0.09f},
                                           SpeedCase{"AfterTheBeginnerGames", 0, 1, 0.09f},
                                           SpeedCase{"LevelThree", 0, 3, 0.12f},
                                           SpeedCase{"ReviveAtLevelTwentyAboveTheCap", 0, 20, 0.375f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ball, ALevelChangeSpeedsTheBallsUpToTheCapAndPutsThemAtTheCentre) {
    struct {
        // A level change adds 0.015 and then limits the result to 0.29: 0.09 becomes 0.105, 0.285
        // would be 0.3 and is cut, and 0.375, already above the limit, is brought down to it.
        float before, after;
    } cases[] = {{0.09f, 0.105f}, {0.285f, 0.29f}, {0.375f, 0.29f}};
    for (const auto& c : cases) {
        game.Aim({1, 1}, {c.before, 0});
        game.gm().LevelChanged();
        EXPECT_NEAR(ball().speed, c.after, 1e-6f) << c.before;
        EXPECT_EQ(ball().rigidbody->position(), Vec2(0, 0));
        EXPECT_NEAR(ball().velocity.x, c.before, 1e-6f) << "the velocity takes the new speed at its next step";
        game.Step();
        EXPECT_NEAR(ball().velocity.Length(), c.after, 1e-6f);
        EXPECT_GT(ball().velocity.x, 0) << "the ball keeps its direction";
    }
    // Three level changes give 0.135 here, although the ball itself is at 0.29. This speed is
    // worked out from the game's start speed and level, not from what a ball is doing.
    EXPECT_NEAR(game.gm().GetCurrentBallShouldSpeed(), 0.09f + 3 * 0.015f, 1e-6f);
}

TEST_F(Ball, TheFifteenthHitOfALevelPutsTheBallBackAtTheCentreFromItsBounce) {
    const char* tags[] = {"barTop", "barLeft", "barBottom", "barRight"};
    // These hits count towards the level without a ball being thrown. They add no points, since
    // the score below is 2 after the one real hit.
    for (int i = 0; i < 14; ++i) game.bars().RegisterCollision(tags[i % 4]);
    const GameBar& right = game.bar("barRight");
    game.Aim({right.GetXMin() - ball().radius - 0.05f, 0.5f}, {0.2f, 0});
    game.Step();
    EXPECT_EQ(game.score().levelInt, 2);
    EXPECT_EQ(ball().rigidbody->position(), Vec2(0, 0));
    EXPECT_EQ(game.score().scoreInt, 2) << "the 15th hit scores at the new level";
}

TEST_F(Ball, WithTwoBallsTheFirstToEscapeIsRemovedAndTheLastOneEndsTheGame) {
    engine::GameObject* second = game.world.Instantiate("Ball");
    ASSERT_NE(second, nullptr);
    auto* secondBall = second->GetComponent<BallScript>();
    secondBall->InitGame(false, false);
    ASSERT_EQ(game.gm().balls.size(), 2u);
    EXPECT_EQ(game.score().levelInt, 1);

    const GameBar& left = game.bar("barLeft");
    // The centre is half a radius inside the wall's outer face, so the ball's edge is already half
    // a radius beyond it and one step outwards is enough to escape.
    secondBall->rigidbody->Teleport({left.GetXMin() + secondBall->radius * 0.5f, 0});
    secondBall->velocity = {-0.1f, 0};
    // The step destroys the second ball, so secondBall and second must not be used after it. The
    // Ref turns false once its object is gone and can still be asked.
    engine::Ref<engine::GameObject> secondRef(second);
    game.Step();
    EXPECT_FALSE(secondRef) << "the escaped ball is removed";
    EXPECT_EQ(game.gm().balls.size(), 1u);
    EXPECT_TRUE(game.gm().gameStarted);
    EXPECT_FALSE(game.gm().gameOver);

    game.Aim({left.GetXMin() + ball().radius * 0.5f, 0}, {-0.1f, 0});
    game.Step();
    EXPECT_TRUE(game.gm().gameOver);
    EXPECT_FALSE(ball().IsStarted());
    EXPECT_TRUE(game.gm().endCanvas->activeSelf());
}

TEST_F(Ball, ARevivedBallStartsFromTheCentreWithFullWallsAndTheScoreGoesOn) {
    game.score().scoreInt = 33;
    game.score().levelInt = 2;
    game.bar("barTop").Collide(false);
    game.Aim({1.5f, -2}, {0.1f, 0.1f});
    // The expected 0.105 is the level 2 speed, 0.09 + 0.015, and not the speed of the throw above.
    // The wall was shortened beforehand so that its return to full width can be seen.
    ball().InitRespawn();
    EXPECT_EQ(game.score().scoreInt, 33);
    EXPECT_EQ(game.score().levelInt, 2);
    EXPECT_EQ(game.bar("barTop").GetWidth(), game.bar("barTop").originalScaleX);
    EXPECT_EQ(game.bar("barTop").hits, 0);
    EXPECT_EQ(ball().rigidbody->position(), Vec2(0, 0));
    EXPECT_NEAR(ball().speed, 0.105f, 1e-6f);
    EXPECT_EQ(game.gm().balls.size(), 1u);
}

TEST_F(Ball, TrailsFollowTheChosenBallAndOnlyOneIsKept) {
    // A replaced trail stays among the children until the frame ends, so objects waiting to be
    // destroyed are left out. Otherwise two loads in one frame would seem to leave several trails.
    const auto trails = [&] {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : ball().transform().children())
            if (child->gameObject().name.rfind("BALL_", 0) == 0 && !child->gameObject().destroyPending())
                found.push_back(&child->gameObject());
        return found;
    };
    ball().LoadParticles(7);
    ASSERT_EQ(trails().size(), 1u);
    EXPECT_EQ(trails()[0]->name, "BALL_7");
    // Compares the scale in the world, which includes the parent ball's own scale, so a trail's
    // size is checked as it appears on screen.
    const auto scaleIs = [](const engine::GameObject* o, engine::Vec3 want) {
        const engine::Vec3 s = o->transform.lossyScale();
        return std::fabs(s.x - want.x) < 1e-5f && std::fabs(s.y - want.y) < 1e-5f && std::fabs(s.z - want.z) < 1e-5f;
    };
    EXPECT_TRUE(scaleIs(trails()[0], {0.11f, 0.11f, 1}));
    EXPECT_EQ(&ball().currentParticles->gameObject(), trails()[0]);

    ball().LoadParticles(2);  // in the same frame: the old trail is on its way out
    ball().LoadParticles(3);
    ASSERT_EQ(trails().size(), 1u);
    EXPECT_EQ(trails()[0]->name, "BALL_3");
    EXPECT_TRUE(scaleIs(trails()[0], {1, 1, 0.11f}));
    game.Step();
    // Counts the raw children, unlike the helper, so it shows that the replaced trails were really
    // removed by the step and not just marked.
    EXPECT_EQ(ball().transform().childCount(), 2) << "the light and one trail";

    ball().LoadParticles(42);  // a ball without a trail
    game.Step();
    EXPECT_TRUE(trails().empty());
    EXPECT_FALSE(ball().currentParticles);
}

TEST_F(Ball, NothingEndsWhilePaused) {
    game.gm().paused = true;
    // Calls the ending directly, as an escape would be too late to test the pause: the call must
    // leave both the game and the ball running.
    ball().GameOver();
    EXPECT_FALSE(game.gm().gameOver);
    EXPECT_TRUE(ball().IsStarted());
}

TEST(ShopBall, BouncesInsideTheWallsOfTheDesignShopWithoutScoring) {
    PlayWorld game;
    game.world.LoadScene("ShopSceneBackground");
    game.Step();
    engine::GameObject* preview = game.world.Find("Ball");
    ASSERT_NE(preview, nullptr);
    auto& ball = *preview->GetComponent<BallScript>();
    ball.InitShop();
    EXPECT_TRUE(ball.IsStarted());
    EXPECT_NEAR(ball.speed, 0.09f, 1e-6f);
    const GameBar& right = game.bar("barRight");
    // The step of 0.1 covers the 0.05 gap, so the ball does strike the wall. It is put back
    // against the face as in play, yet neither the wall's hits nor the score change.
    ball.rigidbody->Teleport({right.GetXMin() - ball.radius - 0.05f, 0});
    ball.velocity = {0.1f, 0};
    game.Step();
    EXPECT_NEAR(ball.rigidbody->position().x, right.GetXMin() - ball.radius, 1e-5f);
    EXPECT_LT(ball.velocity.x, 0);
    EXPECT_EQ(right.hits, 0);
    EXPECT_EQ(game.score().scoreInt, 0);
}

TEST(MenuBall, BouncesAtTheScreenEdgesNotAtTheUndrawnWalls) {
    PlayWorld game;
    BallScript& ball = game.ball();
    ASSERT_FALSE(game.gm().gameStarted);
    const engine::Camera* cam = game.world.MainCamera();
    const float edge = cam->ViewportToWorldPoint({1, 1, 0}).x;
    // The screen edge must lie more than 0.1 beyond the wall's inner face. The ball then starts
    // with its edge already past that face, so a bounce off the wall could not be mistaken for one
    // at the screen edge.
    ASSERT_GT(edge - ball.radius, game.bar("barRight").GetXMin() - ball.radius + 0.1f);
    game.Aim({edge - ball.radius - 0.05f, 0.3f}, {0.1f, 0});
    game.Step();
    EXPECT_NEAR(ball.rigidbody->position().x, edge - ball.radius, 1e-5f);
    EXPECT_LT(ball.velocity.x, 0);
    EXPECT_EQ(game.score().scoreInt, 0) << "the menu ball scores nothing";
    EXPECT_EQ(game.bar("barRight").hits, 0);
}

}  // namespace
