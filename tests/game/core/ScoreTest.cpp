// Score and levels: points per hit, the game's payout with its exact rounding, diamonds that
// cannot wrap, and the high score.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "tests/game/PlayWorld.h"

namespace {

using game::ScoreManager;
using play_test::PlayWorld;

// One hit on a given level with a given multiplier; points is what that hit adds, level times
// multiplier, so level 4 with x3 gives 12.
struct PointsCase {
    int level, multiplier, points;
};
void PrintTo(const PointsCase& c, std::ostream* os) { *os << "level " << c.level << " x" << c.multiplier; }

class Points : public ::testing::TestWithParam<PointsCase> {};

// The score starts at 7 so that adding can be told from overwriting: for level 4 with x3 the score
// label must read 19 while the rising message reads +12.
TEST_P(Points, AHitIsWorthTheMultiplierTimesTheLevelShownInGoldWhenMultiplied) {
    const PointsCase& c = GetParam();
    PlayWorld game;
    game.StartGame();
    ScoreManager& score = game.score();
    score.scoreInt = 7;
    score.levelInt = c.level;
    score.multiplier = c.multiplier;
    score.AddScore(1);
    EXPECT_EQ(score.scoreInt, 7 + c.points);
    EXPECT_EQ(game.world.FindWithTag("score")->GetComponent<engine::Text>()->text, std::to_string(7 + c.points));

    engine::GameObject* message = game.gm().atp->atpObject.get();
    // The message is dereferenced below, so a hit that produced none has to end the test here.
    ASSERT_NE(message, nullptr);
    const auto* text = message->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "+" + std::to_string(c.points));
    EXPECT_EQ(text->color, c.multiplier > 1 ? engine::Color(202 / 255.0f, 161 / 255.0f, 26 / 255.0f) : engine::Color::White());
    EXPECT_EQ(message->transform.parent(), &game.world.FindWithTag("score")->transform) << "it rises from the score";
}

INSTANTIATE_TEST_SUITE_P(Levels, Points,
                         ::testing::Values(PointsCase{1, 1, 1}, PointsCase{4, 1, 4}, PointsCase{4, 3, 12},
                                           PointsCase{1, 2, 2}));

// StartGame is left out on purpose: until a game has started, AddScore must leave the score alone.
TEST(Score, NothingIsScoredOnTheMenu) {
    PlayWorld game;
    game.score().AddScore(1);
    EXPECT_EQ(game.score().scoreInt, 0);
}

// Score, level and multiplier are all moved off their starting values first; otherwise the checks
// after RestartGame would pass even if nothing had been reset.
TEST(Score, ANewGameStartsAtZeroOnLevelOneAndALevelUpIsShown) {
    PlayWorld game;
    game.StartGame();
    game.score().scoreInt = 40;
    game.score().multiplier = 2;
    game.gm().LevelChanged();
    EXPECT_EQ(game.world.FindWithTag("level")->GetComponent<engine::Text>()->text, "LEVEL 2");
    game.gm().SetGameOver();
    game.gm().RestartGame();
    EXPECT_EQ(game.score().scoreInt, 0);
    EXPECT_EQ(game.score().levelInt, 1);
    EXPECT_EQ(game.score().multiplier, 1);
    EXPECT_EQ(game.world.FindWithTag("level")->GetComponent<engine::Text>()->text, "LEVEL 1");
    EXPECT_EQ(game.world.FindWithTag("score")->GetComponent<engine::Text>()->text, "0");
}

// backgroundAdd and ballAdd are what the design and ball multipliers add beyond the plain score,
// and total is the score plus both. A multiplier below one makes its part negative.
struct PayoutCase {
    const char* name;
    int score;
    double design, ball;
    bool luckyBall;
    int backgroundAdd, ballAdd, total, diamonds;
};
void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }

class Payout : public ::testing::TestWithParam<PayoutCase> {};

// Each extra is worked out from the score alone and rounded by itself: 95 x 0.5 = 47.5 gives 48
// and 95 x 0.2 gives 19, so the total is 162. Diamonds are the total divided by ten with the rest
// dropped, here 16; a lucky ball makes that 16 x 1.1 = 17.6, rounded to 18.
TEST_P(Payout, RoundsHalvesToEvenAndPaysAtLeastOneDiamond) {
    const PayoutCase& c = GetParam();
    const ScoreManager::Payout p = ScoreManager::ComputePayout(c.score, c.design, c.ball, c.luckyBall);
    EXPECT_EQ(p.backgroundAdd, c.backgroundAdd);
    EXPECT_EQ(p.ballAdd, c.ballAdd);
    EXPECT_EQ(p.total, c.total);
    EXPECT_EQ(p.diamonds, c.diamonds);
}

// For a lucky ball the tenth is cut before the bonus: 359 gives 35, then 38.5, then the even 38,
// whereas 35.9 x 1.1 would round to 39.
INSTANTIATE_TEST_SUITE_P(
    Games, Payout,
    ::testing::Values(
        PayoutCase{"DesignAndBall", 95, 1.5, 1.2, false, 48, 19, 162, 16},
        PayoutCase{"LuckyBall", 95, 1.5, 1.2, true, 48, 19, 162, 18},
        PayoutCase{"HalfRoundsDownToEven", 93, 1.5, 1, false, 46, 0, 139, 13},
        PayoutCase{"ScoreZero", 0, 1.5, 1.2, false, 0, 0, 0, 1},
        PayoutCase{"ScoreZeroLuckyBall", 0, 1, 1, true, 0, 0, 0, 1},
        // 15 x 1.1 in single precision is exactly 16.5, which rounds to the even 16 (17 in double).
        PayoutCase{"LuckyBallInSinglePrecision", 150, 1, 1, true, 0, 0, 150, 16},
        PayoutCase{"LuckyBallThirtyFive", 359, 1, 1, true, 0, 0, 359, 38},
        PayoutCase{"DesignBelowOneLowersTheTotal", 100, 0.5, 1, false, -50, 0, 50, 5},
        PayoutCase{"HugeTotalsHoldAtTheTop", INT_MAX, 3, 3, false, INT_MAX, INT_MAX, INT_MAX, INT_MAX / 10}),
    [](const auto& info) { return std::string(info.param.name); });

class GameResult : public ::testing::Test {
protected:
    void SetUp() override {
        // The ball's id is the index here, so ids 0 to 8 have an entry and only ball 0 pays the
        // plain x1.
        game.gm().ballMultipliers = {1, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2};
        game.StartGame();
    }
    // Ball and score must be in place before SetGameOver, because that call works out the payout
    // and stores it.
    void EndGame(int score, int activeBall) {
        game.gm().playerPrefsManager->activeBall = activeBall;
        game.score().scoreInt = score;
        game.gm().SetGameOver();
    }
    PlayWorld game;
};

// The high score takes the full total of 114, not the bare 95, and must reach both the store and
// the value held in memory.
TEST_F(GameResult, PaysTheDiamondsOnTopOfTheCollectedOnesAndStoresANewHighScore) {
    game.gm().playerPrefsManager->SetCoins(30);
    game.score().extraCoins = 4;
    EndGame(95, 2);                                         // ball 2: x1.2, standard design x1
    EXPECT_EQ(game.store.GetInt("coins", 0), 30 + 11 + 4);  // 95 + 19 = 114 -> 11 diamonds
    EXPECT_EQ(game.store.GetInt("highscore", 0), 114);
    EXPECT_EQ(game.gm().playerPrefsManager->highScore, 114);
}

TEST_F(GameResult, AnEqualTotalIsNoNewHighScore) {
    game.gm().playerPrefsManager->SetHighScore(114);
    // Counted after SetHighScore, so the setup's own write cannot be mistaken for one made at the
    // game's end.
    const int writes = game.store.writes["highscore"];
    EndGame(95, 2);
    EXPECT_EQ(game.store.writes["highscore"], writes);
    EXPECT_EQ(game.store.GetInt("highscore", 0), 114);
}

// Id 12 lies past the nine entries, so the total stays 95; with x1.2 it would be 114.
TEST_F(GameResult, ABallIdBeyondTheMultipliersCountsAsTheStandardBall) {
    EndGame(95, 12);
    EXPECT_EQ(game.store.GetInt("highscore", 0), 95);
}

// The game pays 9 diamonds and 3 were collected, 12 in all, where only 5 more fit below INT_MAX.
TEST_F(GameResult, DiamondsHoldAtTheTopInsteadOfWrappingToANegativeCount) {
    game.gm().playerPrefsManager->SetCoins(INT_MAX - 5);
    game.score().extraCoins = 3;
    EndGame(95, 0);
    EXPECT_EQ(game.store.GetInt("coins", 0), INT_MAX);
}

// Game over is signalled twice for one game; a second payout would leave 20 diamonds instead of
// 10.
TEST_F(GameResult, IsPaidOncePerGame) {
    game.gm().playerPrefsManager->SetCoins(0);
    EndGame(100, 0);
    game.gm().SetGameOver();
    EXPECT_EQ(game.store.GetInt("coins", 0), 10);
}

}  // namespace
