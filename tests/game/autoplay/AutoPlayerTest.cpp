// The bot: where it predicts a ball will strike, that it keeps the ball in play through the
// real drag control when the walls are slowed, inverted, or a second ball flies, and that it takes
// the menu's timed rewards once the trusted clock has them ready and then plays on.
#include <gtest/gtest.h>

#include <functional>

#include "engine/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "tests/game/FlowGame.h"
#include "tests/support/GameHarness.h"

namespace {

// The walls as the ball and wall events leave them: the drag's factor and direction changed for
// the whole game, or a second ball in play.
struct Handicap {
    const char* name;
    std::function<void(game::GameManager&, engine::World&)> apply;  // once, when the game is on
    std::function<void(game::GameManager&)> hold;                   // every frame after
};

class AutoPlayerCopesTest : public testing::TestWithParam<Handicap> {};

TEST_P(AutoPlayerCopesTest, KeepsTheBallInPlayThroughTheDrag) {
    GameHarness game;
    game.store().SetInt("playedBefore", 1);
    game::AutoPlayer bot(game.world(), 1);
    game::GameManager* gm = game::Controller();
    ASSERT_NE(gm, nullptr);
    for (int i = 0; i < 600 && !gm->gameStarted; ++i) {
        bot.BeforeFrame();
        game.Frames(1);
    }
    ASSERT_TRUE(gm->gameStarted) << "the bot should have pressed Play";
    GetParam().apply(*gm, game.world());
    // Three levels' worth of hits: a bot that moved the walls the wrong way, or too little, lets
    // the ball past long before (the walls shorten with every hit).
    for (int i = 0; i < 60 * 60 * 10 && gm->scoreManager->levelInt < 4 && !gm->gameOver; ++i) {
        if (GetParam().hold) GetParam().hold(*gm);
        bot.BeforeFrame();
        game.Frames(1);
    }
    EXPECT_GE(gm->scoreManager->levelInt, 4) << "score " << gm->scoreManager->scoreInt;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, AutoPlayerCopesTest,
    testing::Values(
        Handicap{"Plain", [](auto&, auto&) {}, {}},
        Handicap{"Inverted", [](auto&, auto&) {}, [](game::GameManager& gm) { gm.gameBarManager->offset = -1; }},
        Handicap{"Slowed", [](game::GameManager& gm, auto&) { gm.barDragScript->speed *= 0.45f; }, {}},
        Handicap{"SlowedAndInverted", [](game::GameManager& gm, auto&) { gm.barDragScript->speed *= 0.45f; },
                 [](game::GameManager& gm) { gm.gameBarManager->offset = -1; }},
        Handicap{"SecondBall",
                 [](game::GameManager&, engine::World& world) {
                     engine::GameObject* second = world.Instantiate("Ball");
                     ASSERT_NE(second, nullptr);
                     second->GetComponent<game::BallScript>()->InitGame(false, false);
                 },
                 {}}),
    [](const testing::TestParamInfo<Handicap>& info) { return std::string(info.param.name); });

// With a trusted clock the daily bonus and the wheel are ready on the first menu. The wheel's
// spin button stays pressable after the spin, so a bot that looked for it before the prize kept
// spinning and never took the prize nor played.
TEST(AutoPlayerRewards, TakesTheDailyBonusAndTheWheelsPrizeThenPlays) {
    FlowGame game;
    game.store().SetInt("playedBefore", 1);
    game.Reboot();
    game::AutoPlayer bot(game.world(), 1, 0.1f);
    for (int i = 0; i < 60 * 60 * 5 && !bot.Done(); ++i) {
        bot.BeforeFrame();
        game.Frames(1);
    }
    EXPECT_TRUE(bot.Done()) << "waiting for " << bot.Waiting();
    EXPECT_GE(bot.summary().rewardsClaimed, 2) << "the daily bonus and the wheel's prize";
    EXPECT_EQ(game.store().GetInt("wheel_lastPrice", -1), 0) << "the wheel's prize is paid";
    EXPECT_NE(game.store().GetString("wheel_lastTime", "0"), "0");
    EXPECT_GE(game.store().GetInt("coins", 0), 2 * 10 + 50) << "the doubled first day and the smallest prize";
}

}  // namespace
