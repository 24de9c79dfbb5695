// The daily bonus in the real game: the menu button's states, the cooldown and the streak at
// their bounds, the tiles popping in (all at once after a tap), the two rewards, and the screen
// refusing to open without the clock or during a scene change.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneManager.h"
#include "tests/game/FlowGame.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/services/AdManager.h"

namespace {

using game::DailyBonusManager;

constexpr int64_t SECOND = 10000000;
constexpr int64_t WAIT = DailyBonusManager::WAIT_TIME;

class DailyBonusTest : public ::testing::Test {
protected:
    DailyBonusTest() { game.Frames(3); }  // the clock is ready
    game::GameManager& gm() { return *game::Controller(); }
    DailyBonusManager& bonus() { return *gm().dailyBonusManager; }
    int64_t Stored(const char* key) { return std::stoll(game.store().GetString(key, "0")); }
    int Coins() { return gm().playerPrefsManager->coins; }
    bool Pressable(const std::string& name) {
        engine::GameObject* o = game.Find(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return o && o->activeInHierarchy() && b && b->IsInteractable();
    }
    // The bonus was last taken `ago` before now, at streak day `streak`; the menu is rebuilt.
    void TakenAgo(int64_t ago, int streak) {
        game.store().SetString("dailyBonus_lastTime", std::to_string(gm().GetTime() - ago));
        game.store().SetInt("dailyBonus_streak", streak);
        bonus().InitMainMenu();
    }
    // Opens the screen and lets every tile come in and the end dialog pop up.
    void OpenAndWaitForTheDialog() {
        ASSERT_TRUE(game.Press("DailyBonusButton"));
        game.Seconds(7);
        ASSERT_TRUE(game.Shown("DailyBonusEndDialog"));
    }
    int DailyBonusEventStreak() {
        for (auto it = game.analytics().events.rbegin(); it != game.analytics().events.rend(); ++it)
            if (it->name == "daily_bonus")
                for (const auto& [key, value] : it->params)
                    if (key == "streak") return std::stoi(value);
        return -1;
    }

    FlowGame game;
};

TEST_F(DailyBonusTest, NeverTakenItIsReadyGrantsDayOneAndThenLocksForOneSecondShortOfADay) {
    EXPECT_FALSE(game.Shown("DailyBonusButton/LoadingImage"));
    EXPECT_FALSE(game.Shown("DailyBonusButton/LockedImage"));
    ASSERT_TRUE(Pressable("DailyBonusButton"));
    const int before = Coins();
    OpenAndWaitForTheDialog();
    // Nothing is taken until a reward is: the streak, the stamp and the diamonds are one commit.
    EXPECT_FALSE(game.store().HasKey("dailyBonus_streak"));
    EXPECT_EQ(Stored("dailyBonus_lastTime"), 0) << "nothing stamped while the screen shows";
    EXPECT_TRUE(game.Shown("Day_1/RoundFrame/Checkmark"));
    EXPECT_FALSE(game.Shown("Day_2/RoundFrame/Checkmark"));
    EXPECT_EQ(game.TextOf("NormalRewardText"), "10");
    EXPECT_EQ(game.TextOf("DoubleRewardText"), "20");

    ASSERT_TRUE(game.Press("NormalReward"));
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_EQ(game.store().GetInt("dailyBonus_streak", 0), 1);
    EXPECT_NEAR(static_cast<double>(Stored("dailyBonus_lastTime") - gm().GetTime()) / SECOND, 0, 0.1)
        << "stamped when the reward was taken";
    EXPECT_FALSE(game.Shown("DailyBonusCanvas"));
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    game.Frames(2);
    EXPECT_TRUE(game.Shown("DailyBonusButton/LockedImage"));
    EXPECT_FALSE(Pressable("DailyBonusButton"));
    EXPECT_EQ(game.TextOf("DailyBonusButton/LockedImage/TimeLeft"), "23:59:59") << "a day less a second, from the pick";
}

TEST_F(DailyBonusTest, TheCooldownAndTheStreakAtTheirBounds) {
    struct Case {
        const char* what;
        int64_t ago;
        int storedStreak;
        bool locked;
        int grants;  // the streak day the next bonus grants, when not locked
    };
    const Case cases[] = {
        {"just taken", 0, 3, true, 0},
        {"a tick before the wait is over", WAIT - 1, 3, true, 0},
        {"the wait just over", WAIT, 3, false, 4},
        {"a tick before 47:59:58", 2 * WAIT - 1, 3, false, 4},
        {"47:59:58 after", 2 * WAIT, 3, false, 1},
        {"a week after", 7 * 86400 * SECOND, 5, false, 1},
        {"day 5 holding", WAIT + 100 * SECOND, 5, false, 6},
        {"day 6 holding starts over", WAIT + 100 * SECOND, 6, false, 1},
    };
    for (const Case& c : cases) {
        TakenAgo(c.ago, c.storedStreak);
        EXPECT_EQ(game.Shown("DailyBonusButton/LockedImage"), c.locked) << c.what;
        EXPECT_EQ(Pressable("DailyBonusButton"), !c.locked) << c.what;
        EXPECT_EQ(bonus().DailyBonusAvailable(), !c.locked) << c.what;
        if (!c.locked) {
            EXPECT_EQ(bonus().currentStreak, c.grants) << c.what;
        }
    }
    TakenAgo(1 * SECOND, 1);
    EXPECT_EQ(game.TextOf("DailyBonusButton/LockedImage/TimeLeft"), "23:59:58");
}

// Today's tile is the one that draws the eye: larger than every other tile and its frame brighter,
// the gold last day's included, whether today is the first day or the last.
TEST_F(DailyBonusTest, TodaysTileIsLargerAndBrighterThanEveryOther) {
    auto shown = [&](int day) {
        const engine::Color c = game.Find("Day_" + std::to_string(day) + "/RoundFrame")->GetComponent<engine::Image>()->color;
        return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) * c.a;
    };
    auto scale = [&](int day) { return game.Find("Day_" + std::to_string(day))->transform.localScale.x; };
    for (int takenBefore : {0, 5}) {
        SCOPED_TRACE(testing::Message() << "streak before " << takenBefore);
        if (takenBefore > 0) {
            TakenAgo(WAIT + 60 * SECOND, takenBefore);
            game.Frames(2);
        }
        OpenAndWaitForTheDialog();
        const int today = takenBefore + 1;
        for (int day = 1; day <= 6; ++day) {
            if (day == today) continue;
            EXPECT_GT(shown(today), shown(day) * 1.5f) << "day " << day;
            EXPECT_GT(scale(today), scale(day) + 0.1f) << "day " << day;
        }
        ASSERT_TRUE(game.Press("NormalReward"));
        game.Frames(2);
    }
}

TEST_F(DailyBonusTest, ACountdownThatRunsOutMakesTheButtonReadyWithinASecond) {
    TakenAgo(WAIT - 2 * SECOND, 2);
    EXPECT_EQ(game.TextOf("DailyBonusButton/LockedImage/TimeLeft"), "00:00:02");
    game.Seconds(1.5);
    EXPECT_FALSE(Pressable("DailyBonusButton"));
    game.Seconds(1.5);
    EXPECT_TRUE(Pressable("DailyBonusButton"));
    EXPECT_EQ(bonus().currentStreak, 3);
}

TEST_F(DailyBonusTest, TilesPopInOneByOneAndATapBringsTheRestAtOnce) {
    ASSERT_TRUE(game.Press("DailyBonusButton"));
    game.Frames(3);
    EXPECT_LT(game.Find("Day_3/RoundFrame")->transform.localScale.x, 0.01f) << "later tiles wait their turn";
    game.Touch(engine::TouchPhase::Began, 540, 300);
    // One frame with the finger down lets the game see the touch before it is released.
    game.Frames(1);
    game.Release();
    // Six tiles and five arrows make eleven steps, which fit into these frames.
    game.Frames(20);  // one fixed step a tile or arrow
    for (int day = 1; day <= 6; ++day)
        EXPECT_FLOAT_EQ(game.Find("Day_" + std::to_string(day) + "/RoundFrame")->transform.localScale.x, 1) << day;
    for (int arrow = 1; arrow <= 5; ++arrow)
        EXPECT_FLOAT_EQ(game.Find("Arrow_" + std::to_string(arrow))->transform.localScale.x, 1) << arrow;
    EXPECT_FALSE(game.Shown("DailyBonusEndDialog"));
    // Together with the frames above this stays just short of two seconds, and the 0.6 that
    // follows goes past them. The tap thus hurries the tiles but not the dialog.
    game.Seconds(1.5);
    EXPECT_FALSE(game.Shown("DailyBonusEndDialog")) << "the dialog still waits its two seconds";
    game.Seconds(0.6);
    EXPECT_TRUE(game.Shown("DailyBonusEndDialog"));
}

TEST_F(DailyBonusTest, TheDoubleRewardPaysTwiceAndReportsTheSameStreak) {
    TakenAgo(WAIT + 60 * SECOND, 2);  // day 3 is next: 30 diamonds
    const int before = Coins();
    OpenAndWaitForTheDialog();
    ASSERT_TRUE(game.Press("NormalReward"));
    EXPECT_EQ(Coins(), before + 30);
    const int normalStreak = DailyBonusEventStreak();

    TakenAgo(WAIT + 60 * SECOND, 2);
    const int middle = Coins();
    OpenAndWaitForTheDialog();
    ASSERT_TRUE(game.Press("DoubleReward"));
    EXPECT_EQ(Coins(), middle + 60);
    EXPECT_EQ(DailyBonusEventStreak(), normalStreak);
    EXPECT_EQ(normalStreak, 3);
}

TEST_F(DailyBonusTest, WithoutTheRewardedPlacementOnlyTheNormalRewardIsOffered) {
    // Set before the screen opens, so the dialog is built with no rewarded ad to offer. The text
    // between the two buttons goes together with the second button.
    gm().adManager->longAdReady = false;
    OpenAndWaitForTheDialog();
    EXPECT_TRUE(game.Shown("NormalReward"));
    EXPECT_FALSE(game.Shown("DoubleReward"));
    EXPECT_FALSE(game.Shown("OrText"));
}

// A stamp ahead of the trusted time (a server once answered year 9999, or the clock now runs
// behind) counts as taken now and is stored so: the bonus waits its own period from here, never
// longer, instead of thousands of years or an hour more than a day.
TEST_F(DailyBonusTest, AStampAheadOfTheClockWaitsNoLongerThanItsPeriod) {
    struct Case {
        const char* what;
        int64_t ahead;
    };
    const Case cases[] = {
        {"year 9999", 3155378975990000000 - gm().GetTime()},
        {"an hour ahead", 3600 * SECOND},
        {"a second ahead", SECOND},
    };
    for (const Case& c : cases) {
        TakenAgo(-c.ahead, 3);
        game.Frames(2);
        EXPECT_TRUE(game.Shown("DailyBonusButton/LockedImage")) << c.what;
        EXPECT_EQ(game.TextOf("DailyBonusButton/LockedImage/TimeLeft"), "23:59:59") << c.what;
        EXPECT_NEAR(static_cast<double>(Stored("dailyBonus_lastTime") - gm().GetTime()) / SECOND, 0, 1)
            << c.what << ": stored as now";
        game.Seconds(3);
        const std::string later = game.TextOf("DailyBonusButton/LockedImage/TimeLeft");
        EXPECT_TRUE(later == "23:59:55" || later == "23:59:56") << c.what << ": counting down, got " << later;
    }
}

TEST_F(DailyBonusTest, NothingOpensDuringASceneChangeOrWithoutTheClock) {
    struct Case {
        const char* what;
        bool switching;
        bool clockReady;
    };
    for (const Case& c : {Case{"a scene change under way", true, true}, Case{"the clock not ready", false, false}}) {
        const int64_t saved = gm().time;
        gm().sceneManager->switching = c.switching;
        // A time of 0 is how the controller marks a clock that has no answer yet.
        if (!c.clockReady) gm().time = 0;
        // Called directly and not through the button, so the refusal has to come from the
        // controller itself.
        gm().ShowDailyBonus();
        game.Frames(70);
        EXPECT_FALSE(game.Shown("DailyBonusCanvas")) << c.what;
        EXPECT_TRUE(game.Shown("MainMenuCanvas")) << c.what;
        // The stamp is what locks the next bonus, so writing it for a screen that never opened
        // would cost the player the day's reward.
        EXPECT_EQ(game.store().GetString("dailyBonus_lastTime", "0"), "0") << c.what << ": nothing stamped";
        gm().sceneManager->switching = false;
        gm().time = saved;
    }
}

TEST_F(DailyBonusTest, EndingEitherScreenRebuildsBothButtons) {
    ASSERT_TRUE(game.Press("DailyBonusButton"));
    game.Seconds(1.5);
    // Back from the background while the screen is up: the menu is hidden, so no rebuild yet.
    game.timeServer.pollsPerAnswer = 30;
    game.runner().Background(true);
    game.runner().Background(false);
    EXPECT_FALSE(gm().TimeReady());
    // Reads the raw flag because Pressable would be false for any button in a hidden menu, whether
    // or not it had been rebuilt.
    EXPECT_TRUE(game.Find("WheelButton")->GetComponent<engine::Button>()->interactable) << "still as it was before";
    gm().EndDailyBonus();
    EXPECT_FALSE(Pressable("MainMenuCanvas/SafeArea/WheelButton")) << "the wheel's button waits for the clock too";
    EXPECT_TRUE(game.Shown("MainMenuCanvas/SafeArea/WheelButton/LoadingImage"));
    // A few frames more than the 30 polls, so the clock has answered and the menu has had time to
    // free the button.
    game.Frames(35);
    EXPECT_TRUE(gm().TimeReady());
    EXPECT_TRUE(Pressable("MainMenuCanvas/SafeArea/WheelButton"));
}

}  // namespace
