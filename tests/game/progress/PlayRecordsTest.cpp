// The player's records as the game counts them: across games and restarts, once per game whether
// it ends at the game-over screen after a revive or is left from the pause screen, and read from
// an old profile that kept none.
#include <gtest/gtest.h>

#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "tests/game/bonuses/BonusGame.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/PlayRecords.h"
#include "game/progress/PlayerPrefsManager.h"

namespace {

using game::BonusType;
using game::PlayRecords;

class Records : public ::testing::Test {
protected:
    int Record(const char* name) { return game.store().GetInt(std::string("record_") + name, 0); }
    PlayRecords& records() { return *game.gm().GetComponent<PlayRecords>(); }
    int HitsThisLevel() {
        int sum = 0;
        for (const game::GameBar* bar : game.bars().bars) sum += bar->hits;
        return sum;
    }
    // Plays `seconds` of a game, loses the ball and lets the revive offer run out: game over.
    int PlayToGameOver(double seconds) {
        game.Seconds(seconds);
        const int hits = HitsThisLevel();
        game.LoseBall();
        game.Seconds(5.5);
        EXPECT_TRUE(game.gm().gameOver);
        return hits;
    }

    BonusGame game;
};

TEST_F(Records, CountedAcrossGamesAndKeptAcrossRestarts) {
    ASSERT_TRUE(game.Press("PlayButton"));
    const int firstHits = PlayToGameOver(2);
    ASSERT_GT(firstHits, 0) << "the ball should have struck the walls in two seconds";
    EXPECT_EQ(Record(PlayRecords::GAMES), 1);
    EXPECT_EQ(Record(PlayRecords::WALL_HITS), firstHits);
    EXPECT_EQ(Record(PlayRecords::PLAY_SECONDS), 2) << "the revive offer's wait is not play";
    EXPECT_EQ(Record(PlayRecords::BEST_LEVEL), 1);
    const int earned = game.gm().playerPrefsManager->coins;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(Record(PlayRecords::DIAMONDS), earned);

    ASSERT_TRUE(game.Press("ReplayButton"));
    game.gm().scoreManager->levelInt = 4;  // as if three levels were played
    const int secondHits = PlayToGameOver(3);
    EXPECT_EQ(Record(PlayRecords::GAMES), 2);
    EXPECT_EQ(Record(PlayRecords::WALL_HITS), firstHits + secondHits);
    EXPECT_EQ(Record(PlayRecords::PLAY_SECONDS), 5);
    EXPECT_EQ(Record(PlayRecords::BEST_LEVEL), 4);

    // Spending takes nothing off what was earned.
    game.gm().playerPrefsManager->SetCoins(0);
    const int diamonds = Record(PlayRecords::DIAMONDS);
    EXPECT_GE(diamonds, earned);

    game.Reboot();
    const PlayRecords::Totals t = records().Read();
    EXPECT_EQ(t.games, 2);
    EXPECT_EQ(t.wallHits, firstHits + secondHits);
    EXPECT_EQ(t.playSeconds, 5);
    EXPECT_EQ(t.bestLevel, 4);
    EXPECT_EQ(t.diamonds, diamonds);
    EXPECT_EQ(t.bestScore, game.store().GetInt("highscore", -1));
}

TEST_F(Records, AReviveThenALossIsOneGame) {
    game.Own(BonusType::EXTRA_LIFE, 1);
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(1);
    game.LoseBall();
    ASSERT_TRUE(game.Press("ExtraLifeButton"));
    game.Seconds(3.2);  // the revive's countdown
    ASSERT_TRUE(game.gm().gameStarted);
    game.Seconds(1);
    game.LoseBall();
    ASSERT_TRUE(game.gm().gameOver);
    EXPECT_EQ(Record(PlayRecords::GAMES), 1);
    EXPECT_EQ(Record(PlayRecords::PLAY_SECONDS), 2) << "neither the offer nor the countdown is play";
    // Leaving the result, by Back or Replay, counts nothing again.
    ASSERT_TRUE(game.Press("BackButton"));
    EXPECT_EQ(Record(PlayRecords::GAMES), 1);
    EXPECT_FALSE(records().GameInProgress());
}

TEST_F(Records, AGameLeftFromThePauseScreenCountsOnce) {
    struct Leave {
        const char* button;
        double seconds;
        bool nextGameRuns;
    };
    int games = 0;
    for (const Leave leave : {Leave{"MenuButton", 1, false}, Leave{"RestartButton", 2, true}}) {
        if (!game.gm().gameStarted) {
            ASSERT_TRUE(game.Press("PlayButton"));
        }
        game.Seconds(leave.seconds);
        ASSERT_TRUE(game.Press("PauseButton"));
        game.Seconds(2);  // paused: the clock stands still
        ASSERT_TRUE(game.Press(leave.button)) << leave.button;
        EXPECT_EQ(Record(PlayRecords::GAMES), ++games) << leave.button;
        EXPECT_EQ(records().GameInProgress(), leave.nextGameRuns) << leave.button;
    }
    EXPECT_EQ(Record(PlayRecords::PLAY_SECONDS), 3);
    PlayToGameOver(1);  // the game the restart began
    EXPECT_EQ(Record(PlayRecords::GAMES), 3);
    ASSERT_TRUE(game.Press("ReplayButton"));
    EXPECT_EQ(Record(PlayRecords::GAMES), 3) << "Replay starts a game; it counts when it ends";
}

// The bot's games as the records tell them: the same games, the same events by kind, the same
// highest level.
TEST_F(Records, MatchWhatTheBotPlayed) {
    game::AutoPlayer bot(game.world(), 3, 0.5f);
    for (int frame = 0; frame < 60 * 60 * 20 && !bot.Done(); ++frame) {
        bot.BeforeFrame();
        game.Frames(1);
    }
    ASSERT_TRUE(bot.Done());
    const PlayRecords::Totals t = records().Read();
    EXPECT_EQ(t.games, 3);
    EXPECT_EQ(t.bestLevel, bot.summary().highestLevel);
    int met = 0;
    for (const auto& [kind, count] : t.events) {
        const auto seen = bot.summary().events.find(kind);
        EXPECT_EQ(count, seen == bot.summary().events.end() ? 0 : seen->second) << kind;
        met += count;
    }
    EXPECT_EQ(t.events.size(), 10u) << "every kind has its row, met or not";
    EXPECT_GT(met, 0);
}

TEST_F(Records, AnOldProfileShowsWhatItKeptAndZeroForTheRest) {
    game.store().SetInt("highscore", 512);
    game.store().SetString("dailyBonus_lastTime", "637134336000000000");
    game.store().SetInt("dailyBonus_streak", 3);
    game.store().SetInt("challenge_progress_hit_bars_all", 1000000);
    game.Reboot();
    const PlayRecords::Totals t = records().Read();
    EXPECT_EQ(t.bestScore, 512);
    EXPECT_EQ(t.longestStreak, 3) << "the day last taken is a streak reached";
    EXPECT_GT(t.challenges, 0) << "goals reached before records were kept";
    EXPECT_EQ(t.games, 0);
    EXPECT_EQ(t.playSeconds, 0);
    EXPECT_EQ(t.wallHits, 0);
    EXPECT_EQ(t.bestLevel, 0);
    EXPECT_EQ(t.diamonds, 0);
    for (const auto& [kind, count] : t.events) EXPECT_EQ(count, 0) << kind;
}

TEST(RecordsStreak, TheLongestDailyStreakIsKept) {
    game::PlayerPrefsManager prefs;
    for (int day : {1, 2, 3, 1, 2}) PlayRecords::OnDailyStreak(prefs, day);
    EXPECT_EQ(prefs.GetRecord(PlayRecords::DAILY_STREAK), 3);
}

}  // namespace
