// The watcher as a player meets it: offered before a game to a player who owns one, spent only
// when pressed; its arrows stand where each ball will strike next and point the way it bounces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/bonuses/BonusGame.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/bonuses/BouncePrediction.h"

namespace {

using game::BonusType;
using game::GameBarType;

class WatcherTest : public ::testing::Test {
protected:
    // Play with one watcher owned, and take it.
    void PlayWithWatcher() {
        game.Own(BonusType::WATCHER, 1);
        ASSERT_TRUE(game.Press("PlayButton"));
        ASSERT_TRUE(game.Shown("WatcherButton"));
        ASSERT_TRUE(game.Press("WatcherButton"));
        ASSERT_TRUE(game.watcher().enabled);
    }
    static float Heading(engine::Vec2 v) {
        float a = std::atan2(v.y, v.x) * engine::RAD_TO_DEG;
        return a < 0 ? a + 360 : a;
    }
    static float AngleGap(float a, float b) { return std::fabs(engine::mathf::DeltaAngle(a, b)); }

    BonusGame game;
};

TEST_F(WatcherTest, AnOfferLeftAloneStartsTheGameWithoutSpendingOne) {
    game.Own(BonusType::WATCHER, 2);
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_TRUE(game.Shown("WatcherCanvas"));
    EXPECT_TRUE(game.Shown("WatcherImage"));
    EXPECT_FALSE(game.Shown("GameCanvas"));
    EXPECT_FALSE(game.ball().IsStarted()) << "the ball waits for the offer";
    game.Seconds(3.2);
    EXPECT_FALSE(game.Shown("WatcherButton"));
    EXPECT_TRUE(game.Shown("GameCanvas"));
    EXPECT_TRUE(game.ball().IsStarted());
    EXPECT_FALSE(game.watcher().enabled);
    EXPECT_EQ(game.store().GetInt("WATCHER_amount", -1), 2);
    EXPECT_TRUE(game.watcher().watcherArrows.empty());
    EXPECT_EQ(game.ball().nextAngle, game::BallScript::NO_ANGLE);
}

TEST_F(WatcherTest, NoOfferWithoutAWatcherOwned) {
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_FALSE(game.Shown("WatcherButton"));
    EXPECT_TRUE(game.ball().IsStarted());
}

TEST_F(WatcherTest, PressingSpendsOneAndTheBallStartsWithItsArrow) {
    PlayWithWatcher();
    EXPECT_EQ(game.store().GetInt("WATCHER_amount", -1), 0);
    EXPECT_EQ(game.Challenge("eye")->progress, 1);
    EXPECT_TRUE(game.ball().IsStarted());
    const auto* arrow = game.watcher().ArrowOf(game.ball());
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->arrow);
    EXPECT_TRUE(arrow->arrow->activeInHierarchy());
    EXPECT_TRUE(arrow->arrow->GetComponent<engine::Image>()->IsEnabled());
    EXPECT_EQ(arrow->arrow->transform.rotation(), arrow->angle);
    EXPECT_EQ(game.ball().nextAngle, arrow->angle) << "the ball will bounce the way the arrow points";

    engine::Ref<engine::GameObject> shown = arrow->arrow;
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Frames(5);
    EXPECT_TRUE(shown) << "a pause keeps the arrow of the ball still in play";
}

// Runs the ball bounce after bounce and holds each one to the arrow placed before it.
TEST_F(WatcherTest, EachBounceHappensWhereAndHowTheArrowShowed) {
    PlayWithWatcher();
    game::BallScript& ball = game.ball();
    int checked = 0;
    for (int step = 0; step < 3000 && checked < 6 && game.gm().gameStarted; ++step) {
        // Keep the walls whole, so every predicted strike meets its wall.
        game.bars().ResetPosition();
        const game::WatcherBonus::Arrow before = *game.watcher().ArrowOf(ball);
        game.Step();
        const game::WatcherBonus::Arrow* after = game.watcher().ArrowOf(ball);
        ASSERT_NE(after, nullptr);
        if (after->point == before.point && after->angle == before.angle) continue;  // no bounce yet
        // A bounce: the ball lies on the predicted wall's inner face, leaves at the arrow's angle.
        const game::ArenaEdges e = game::ArenaEdgesOf(game.bars());
        const engine::Vec2 at = ball.rigidbody->position();
        const float r = ball.radius;
        const float along = ball.speed + 1e-3f;
        // The arrow stands by the wall it names: the ball's centre at the strike, moved out by
        // half the wall's thickness.
        const float lines[4] = {std::fabs(before.point.x - (e.left - e.leftHalf)),
                                std::fabs(before.point.x - (e.right + e.rightHalf)),
                                std::fabs(before.point.y - (e.bottom - e.bottomHalf)),
                                std::fabs(before.point.y - (e.top + e.topHalf))};
        const int wall = static_cast<int>(std::min_element(lines, lines + 4) - lines);
        ASSERT_LT(lines[wall], r + along) << "the arrow stands on a wall";
        switch (wall) {
            case 0:
                EXPECT_NEAR(at.x - r, e.left, 1e-3f);
                EXPECT_NEAR(at.y, before.point.y, along);
                break;
            case 1:
                EXPECT_NEAR(at.x + r, e.right, 1e-3f);
                EXPECT_NEAR(at.y, before.point.y, along);
                break;
            case 2:
                EXPECT_NEAR(at.y - r, e.bottom, 1e-3f);
                EXPECT_NEAR(at.x, before.point.x, along);
                break;
            default:
                EXPECT_NEAR(at.y + r, e.top, 1e-3f);
                EXPECT_NEAR(at.x, before.point.x, along);
                break;
        }
        EXPECT_LT(AngleGap(Heading(ball.velocity), before.angle), 0.01f) << "bounce " << checked;
        ++checked;
    }
    EXPECT_EQ(checked, 6) << "the ball bounced six times";
}

TEST_F(WatcherTest, TwoBallsHaveTheirOwnArrowsAndAnEscapedBallsArrowGoesNextFrame) {
    PlayWithWatcher();
    engine::GameObject* second = game.world().Instantiate("Ball");
    ASSERT_NE(second, nullptr);
    second->transform.SetParent(nullptr);
    auto* other = second->GetComponent<game::BallScript>();
    other->InitGame(false, false);  // as the second-ball event starts it
    ASSERT_EQ(game.gm().balls.size(), 2u);
    const auto* first = game.watcher().ArrowOf(game.ball());
    const auto* own = game.watcher().ArrowOf(*other);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(first->arrow.get(), own->arrow.get());
    engine::Ref<engine::GameObject> escapedArrow = own->arrow;

    game.Lose(*other);
    EXPECT_TRUE(game.gm().gameStarted) << "the other ball plays on";
    EXPECT_FALSE(escapedArrow) << "the escaped ball's arrow is gone";
    EXPECT_EQ(game.watcher().watcherArrows.size(), 1u);
    EXPECT_NE(game.watcher().ArrowOf(game.ball()), nullptr);
}

TEST_F(WatcherTest, TheWatcherLastsThroughARevive) {
    game.Own(BonusType::EXTRA_LIFE, 1);
    PlayWithWatcher();
    engine::Ref<engine::GameObject> lostArrow = game.watcher().ArrowOf(game.ball())->arrow;
    game.LoseBall();
    game.Frames(1);
    EXPECT_FALSE(lostArrow) << "no arrow points where the lost ball would have struck, over the offer";
    ASSERT_TRUE(game.Press("ExtraLifeButton"));
    game.Seconds(1);
    EXPECT_TRUE(game.watcher().watcherArrows.empty()) << "nor over the countdown";
    game.Seconds(2.2);
    ASSERT_TRUE(game.gm().gameStarted);
    EXPECT_TRUE(game.watcher().enabled);
    ASSERT_NE(game.watcher().ArrowOf(game.ball()), nullptr) << "the revived ball has its arrow";
    EXPECT_EQ(game.watcher().watcherArrows.size(), 1u);

    game.LoseBall();
    ASSERT_TRUE(game.gm().gameOver);
    EXPECT_FALSE(game.watcher().enabled) << "it ends with the game";
    EXPECT_TRUE(game.watcher().watcherArrows.empty());
}

// The prediction on its own: a fixed arena 10 units wide and high, walls half a unit thick.
class PredictionTest : public ::testing::Test {
protected:
    game::ArenaEdges edges{-5, 5, -5, 5, 0.25f, 0.25f, 0.25f, 0.25f};
};

TEST_F(PredictionTest, EachWallIsFoundWithItsArrowOnTheWallsMiddleLine) {
    struct Case {
        engine::Vec2 velocity;
        GameBarType wall;
        engine::Vec2 wallPoint;
    } cases[] = {
        {{-0.1f, 0}, GameBarType::LEFT, {-5.0f, 0}},
        {{0.1f, 0}, GameBarType::RIGHT, {5.0f, 0}},
        {{0, -0.1f}, GameBarType::BOTTOM, {0, -5.0f}},
        {{0, 0.1f}, GameBarType::TOP, {0, 5.0f}},
        {{0.1f, 0.1f}, GameBarType::RIGHT, {5.0f, 4.75f}},  // a corner: the side wall first
    };
    for (const Case& c : cases) {
        const game::PredictedBounce hit = game::PredictBounce(edges, {0, 0}, c.velocity, 0.3f);
        EXPECT_EQ(hit.wall, c.wall);
        EXPECT_NEAR(hit.wallPoint.x, c.wallPoint.x, 0.06f);
        EXPECT_NEAR(hit.wallPoint.y, c.wallPoint.y, 0.06f);
        EXPECT_LT(hit.steps, 100);
    }
}

TEST_F(PredictionTest, AlwaysEndsAndNamesTheNearestWall) {
    // A ball standing still would never arrive anywhere: the wall it is closest to.
    const game::PredictedBounce still = game::PredictBounce(edges, {3, -1}, {0, 0}, 0.3f);
    EXPECT_EQ(still.wall, GameBarType::RIGHT);
    EXPECT_EQ(still.steps, 1);
    // A step too small to reach any wall within the bound.
    const game::PredictedBounce creeping = game::PredictBounce(edges, {0, -2}, {0, -1e-9f}, 0.3f);
    EXPECT_EQ(creeping.steps, game::MAX_PREDICTION_STEPS);
    EXPECT_EQ(creeping.wall, GameBarType::BOTTOM);
    // Exactly on an inner edge: no strict test holds, yet the wall it touches is named.
    const game::PredictedBounce touching = game::PredictBounce(edges, {0, 4.25f}, {0, 0.5f}, 0.25f);
    EXPECT_EQ(touching.ballPoint.y + 0.25f, 5.0f);
    EXPECT_EQ(touching.wall, GameBarType::TOP);
}

}  // namespace
