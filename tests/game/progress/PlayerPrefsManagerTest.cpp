// The player data store over the real SQLite store: defaults, key spelling, lists, multipliers,
// booleans, tick stamps and the diamond report.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/ManagersWorld.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

using game::BonusType;
using game::PlayerPrefsManager;
using Kind = game::NotificationManager::NotificationType;

namespace {

// Exercises the player data store in both directions: setters are followed by raw reads of the
// keys they write, and raw values planted in the store are read back through the getters. The
// fixture initialises the world before each test, so a test starts with nothing saved. The fields
// such as coins and activeBall are a cache that Init fills, so tests of a later run reopen the
// store, or wipe it, and call Init again. The tick stamp tests build their own world instead,
// because whether a controller exists decides whether a stamp is written at all.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game.Init(); }

    // Goes through the world on each call instead of keeping a reference, since tests call
    // ReopenStore halfway.
    platform::SettingsStore& store() { return *game.store; }
    PlayerPrefsManager& prefs() { return *game.prefs; }

    ManagersWorld game;
};

// Not every default is zero. The last coin count is -1, which no test can mistake for a stored
// count of 0, the streak starts at day 1, and notifications are on until switched off.
TEST_F(PlayerPrefsManagerTest, FreshInstallReadsEveryDefault) {
    EXPECT_EQ(prefs().coins, 0);
    EXPECT_EQ(prefs().highScore, 0);
    EXPECT_EQ(prefs().activeBall, 0);
    EXPECT_EQ(prefs().activeBackground, 0);
    EXPECT_EQ(prefs().GetLastCoins(), -1);
    EXPECT_EQ(prefs().GetDailyBonusStreak(), 1);
    EXPECT_TRUE(prefs().IsNotificationsOn());
    EXPECT_FALSE(prefs().HasPlayedBefore());
    EXPECT_FALSE(prefs().HasIOSNotificationAsked());
    EXPECT_FALSE(prefs().IsIOSNotificationGranted());
    EXPECT_EQ(prefs().GetLastDailyBonusTime(), 0);
    EXPECT_EQ(prefs().GetWheelLastTime(), 0);
    EXPECT_EQ(prefs().GetLastShopAdTime(), 0);
    EXPECT_EQ(prefs().GetUnclaimedWheelPrice(), 0);
    EXPECT_EQ(prefs().GetActive(BonusType::BALL), 0);
    EXPECT_FALSE(prefs().IsOwned(BonusType::BALL, 1));
    EXPECT_EQ(prefs().GetChallengeProgress("hits"), 0);
    EXPECT_EQ(prefs().GetChallengeLevel("hits"), 0);
    EXPECT_EQ(prefs().GetChallengeMaxLevel("hits"), 0);
    EXPECT_TRUE(prefs().GetChallengeGoal("hits").empty());
    EXPECT_TRUE(prefs().GetChallengeReward("hits").empty());
    EXPECT_EQ(prefs().GetNotification(Kind::DAILY_BONUS), "");
}

// Each setter writes the key other code (and earlier versions of the player's data) reads, at once.
struct KeyCase {
    const char* what;
    std::function<void(PlayerPrefsManager&)> set;
    // Spelled out as a literal in each row, not built by the manager, so a changed spelling fails
    // here before it loses saved data.
    std::string key;
    std::function<bool(platform::SettingsStore&, const std::string&)> holds;
};

// The fallback is v + 1, so a missing key can never look like a match: Int(0) asks with a fallback
// of 1. HasKey states the same demand outright. Keep v below INT32_MAX, or v + 1 overflows.
std::function<bool(platform::SettingsStore&, const std::string&)> Int(int32_t v) {
    return [v](platform::SettingsStore& s, const std::string& k) { return s.HasKey(k) && s.GetInt(k, v + 1) == v; };
}
// Same idea for text: the fallback is the expected text plus one character, so it never equals the
// expected text and a missing key fails.
std::function<bool(platform::SettingsStore&, const std::string&)> Text(std::string v) {
    return [v](platform::SettingsStore& s, const std::string& k) { return s.GetString(k, v + "?") == v; };
}

TEST_F(PlayerPrefsManagerTest, SettersWriteTheirKeysThroughToTheFile) {
    // List keys end in a position counted from 0: the goals {10, 20} are checked at _1, which
    // holds 20, and the rewards {5, 15} at _0, which holds 5. The claimed key instead ends in the
    // number passed in, here 10.
    const std::vector<KeyCase> cases = {
        {"coins", [](auto& p) { p.SetCoins(25); }, "coins", Int(25)},
        {"high score", [](auto& p) { p.SetHighScore(480); }, "highscore", Int(480)},
        {"last coins", [](auto& p) { p.SetLastCoins(7); }, "coins_last", Int(7)},
        {"owned ball", [](auto& p) { p.SetOwned(BonusType::BALL, 3, true); }, "BALL_3_owned", Int(1)},
        {"owned design", [](auto& p) { p.SetOwned(BonusType::BACKGROUND, 12, true); }, "BACKGROUND_12_owned", Int(1)},
        {"active ball", [](auto& p) { p.SetActive(BonusType::BALL, 4); }, "BALL_active", Int(4)},
        {"active design", [](auto& p) { p.SetActive(BonusType::BACKGROUND, 2); }, "BACKGROUND_active", Int(2)},
        {"progress", [](auto& p) { p.SetChallengeProgress("hitTop", 9); }, "challenge_progress_hitTop", Int(9)},
        {"level", [](auto& p) { p.SetChallengeLevel("hitTop", 2); }, "challenge_level_hitTop", Int(2)},
        {"max level", [](auto& p) { p.SetChallengeMaxLevel("hitTop", 5); }, "challenge_maxLevel_hitTop", Int(5)},
        {"goal", [](auto& p) { p.SetChallengeGoal("hitTop", {10, 20}); }, "challenge_goal_hitTop_1", Int(20)},
        {"reward", [](auto& p) { p.SetChallengeReward("hitTop", {5, 15}); }, "challenge_reward_hitTop_0", Int(5)},
        {"claimed", [](auto& p) { p.SetChallengeRewardClaimed("hitTop", 10, true); }, "challenge_rewardClaimed_hitTop_10", Int(1)},
        {"played before", [](auto& p) { p.SetPlayedBefore(true); }, "playedBefore", Int(1)},
        {"skip count", [](auto& p) { p.SetSkipGameCount(3); }, "gameCount_skip", Int(3)},
        {"streak", [](auto& p) { p.SetDailyBonusStreak(6); }, "dailyBonus_streak", Int(6)},
        {"wheel price", [](auto& p) { p.SetUnclaimedWheelPrice(40); }, "wheel_lastPrice", Int(40)},
        {"notifications off", [](auto& p) { p.SetNotificationsOn(false); }, "notification_on", Int(0)},
        {"asked", [](auto& p) { p.SetIOSNotificationAsked(true); }, "notification_ios_asked", Int(1)},
        {"granted", [](auto& p) { p.SetIOSNotificationGranted(true); }, "notification_ios_granted", Int(1)},
        {"notification", [](auto& p) { p.SetNotification(Kind::DAILY_BONUS, "17;2;637134336000000000"); }, "notification_2",
         Text("17;2;637134336000000000")},
    };
    // All setters run before the first check, and every row has its own key, so a setter that
    // wrote over another row's key shows up as a wrong value there.
    for (const KeyCase& c : cases) c.set(prefs());
    // Reopening between the two loops makes the checks depend on what reached the file, not on
    // what the open store still held.
    game.ReopenStore();
    for (const KeyCase& c : cases) EXPECT_TRUE(c.holds(store(), c.key)) << c.what << " under " << c.key;
}

TEST_F(PlayerPrefsManagerTest, InitLoadsTheCacheOfTheLastRun) {
    prefs().SetCoins(120);
    prefs().SetHighScore(77);
    prefs().SetActive(BonusType::BALL, 3);
    prefs().SetActive(BonusType::BACKGROUND, 5);
    game.ReopenStore();
    // A second manager has its own fields, so the values below can only come from Init reading the
    // store. Checking the first manager would prove nothing, as its setters had already filled its
    // cache.
    PlayerPrefsManager& next = game.world.CreateObject("next run").AddComponent<PlayerPrefsManager>();
    next.Init();
    EXPECT_EQ(next.coins, 120);
    EXPECT_EQ(next.highScore, 77);
    EXPECT_EQ(next.activeBall, 3);
    EXPECT_EQ(next.activeBackground, 5);
}

// Init has to assign the cached fields even when their keys are gone. If it skipped missing keys,
// activeBall would still show 3 after the wipe.
TEST_F(PlayerPrefsManagerTest, InitAfterAWipeShowsTheDefaults) {
    prefs().SetCoins(120);
    prefs().SetActive(BonusType::BALL, 3);
    store().DeleteAll();
    prefs().Init();
    EXPECT_EQ(prefs().coins, 0);
    EXPECT_EQ(prefs().activeBall, 0);
}

// Item 1 is open with nothing owned, and item n opens when item n - 1 of the same type is owned.
// The answer follows present ownership: once ball 1 is taken away, ball 2 is locked again.
TEST_F(PlayerPrefsManagerTest, ItemsUnlockOneAfterAnother) {
    EXPECT_TRUE(prefs().IsUnlocked(BonusType::BALL, 1));
    EXPECT_FALSE(prefs().IsUnlocked(BonusType::BALL, 2));
    prefs().SetOwned(BonusType::BALL, 1, true);
    EXPECT_TRUE(prefs().IsUnlocked(BonusType::BALL, 2));
    EXPECT_FALSE(prefs().IsUnlocked(BonusType::BALL, 3));
    EXPECT_FALSE(prefs().IsUnlocked(BonusType::BACKGROUND, 2)) << "owning a ball unlocks no design";
    prefs().SetOwned(BonusType::BALL, 1, false);
    EXPECT_FALSE(prefs().IsUnlocked(BonusType::BALL, 2));
}

// An active item is saved for every type tried here, but only balls and backgrounds also have a
// cached field. For WATCHER, GetActive returns 4 while both fields stay at 0.
TEST_F(PlayerPrefsManagerTest, SetActiveMovesOnlyTheFieldOfItsType) {
    struct Case {
        BonusType type;
        int32_t ball, background;
    };
    const std::vector<Case> cases = {
        {BonusType::BALL, 4, 0},
        {BonusType::BACKGROUND, 0, 4},
        {BonusType::WATCHER, 0, 0},
        {BonusType::EXTRA_LIFE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::BonusTypeName(c.type)));
        // Both fields go back to 0 first, or the 4 left by the ball row would still be there when
        // the background row expects 0.
        prefs().SetActive(BonusType::BALL, 0);
        prefs().SetActive(BonusType::BACKGROUND, 0);
        prefs().SetActive(c.type, 4);
        EXPECT_EQ(prefs().activeBall, c.ball);
        EXPECT_EQ(prefs().activeBackground, c.background);
        EXPECT_EQ(prefs().GetActive(c.type), 4);
        EXPECT_TRUE(prefs().IsActive(c.type, 4));
    }
}

TEST_F(PlayerPrefsManagerTest, ListsStopAtTheFirstMinusOne) {
    prefs().SetChallengeGoal("hits", {10, 20, 30});
    EXPECT_EQ(prefs().GetChallengeGoal("hits"), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_TRUE(prefs().GetChallengeReward("hits").empty()) << "goals and rewards are separate lists";

    // The stored entries are now 10, -1, 30. Reading ends at position 1, so the 30 at position 2
    // is never reached although it is still in the store.
    store().SetInt("challenge_goal_hits_1", -1);
    EXPECT_EQ(prefs().GetChallengeGoal("hits"), (std::vector<int32_t>{10}));

    // The setter writes only the entries it is given and no end mark after them. The second call
    // replaces positions 0 and 1, and reading runs on into the 7 and 8 of the first.
    prefs().SetChallengeReward("combo", {5, 6, 7, 8});
    prefs().SetChallengeReward("combo", {1, 2});
    EXPECT_EQ(prefs().GetChallengeReward("combo"), (std::vector<int32_t>{1, 2, 7, 8}))
        << "a shorter list written over a longer one leaves the old tail";
}

// The result has nine entries whatever is stored, indexed by ball number 0 to 8. Ball 0 is fixed
// at 1.0, and a ball with no stored multiplier gives 0.
TEST_F(PlayerPrefsManagerTest, BallMultipliersWithNothingStoredAreTheStandardBallOnly) {
    EXPECT_EQ(prefs().GetBallMultipliers(), (std::vector<double>{1.0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PlayerPrefsManagerTest, BallMultipliersStopAtZeroAndPassThroughFloats) {
    // 1.25 is exact in binary and survives the trip through a float unchanged, while 1.1 does not.
    // The 2.0 after the 0.0 is there to show that reading stops: position 4 must come back as 0.0.
    prefs().SetBallMultipliers({1.0, 1.25, 1.1, 0.0, 2.0});
    EXPECT_FLOAT_EQ(store().GetFloat("ballmultiplier_0", -1), 1.0f) << "position 0 is written too";
    const std::vector<double> read = prefs().GetBallMultipliers();
    ASSERT_EQ(read.size(), 9u);
    EXPECT_EQ(read[0], 1.0);
    EXPECT_EQ(read[1], 1.25);
    EXPECT_EQ(read[2], static_cast<double>(1.1f)) << "1.1 comes back as the nearest float";
    EXPECT_NE(read[2], 1.1);
    EXPECT_EQ(read[3], 0.0);
    EXPECT_EQ(read[4], 0.0) << "the list ended at the stored 0.0";
}

TEST_F(PlayerPrefsManagerTest, BallMultipliersStoredEntryZeroIsIgnored) {
    // Planted directly in the store, so the test shows that the reader ignores entry 0 whoever
    // wrote it.
    store().SetFloat("ballmultiplier_0", 3.0f);
    EXPECT_EQ(prefs().GetBallMultipliers()[0], 1.0) << "the standard ball always counts once";
}

TEST_F(PlayerPrefsManagerTest, AnOverLongMultiplierListIsCutAtTheLastBall) {
    // Fourteen entries cover positions 0 to 13. Positions 1 to 8 come back as 1.5, position 0 is
    // still the fixed 1.0, and 9 to 13 are left out with a log line.
    std::vector<double> many(14, 1.5);
    prefs().SetBallMultipliers(many);
    const std::vector<double> read = prefs().GetBallMultipliers();
    ASSERT_EQ(read.size(), 9u);
    EXPECT_EQ(read[0], 1.0);
    for (size_t i = 1; i < read.size(); ++i) EXPECT_EQ(read[i], 1.5) << "ball " << i;
    EXPECT_TRUE(game.log.Contains("ball multipliers stored past ball 8 are ignored"));
}

TEST_F(PlayerPrefsManagerTest, SetCoinsReportsTheChangeAndTheOldPlusNewCount) {
    prefs().SetCoins(1000);
    // Setting the starting 1000 sent an event of its own; clearing it leaves just the purchase to
    // be counted.
    game.analytics.events.clear();
    prefs().SetCoins(prefs().coins - 300);
    ASSERT_EQ(game.analytics.events.size(), 1u);
    EXPECT_EQ(game.analytics.events[0].name, "diamonds_gained");
    EXPECT_EQ(game.analytics.events[0].value, 1.0);
    // The total is not the new balance: it is the old count plus the new one, 1000 + 700 = 1700.
    // The amount is new minus old, 700 - 1000 = -300.
    EXPECT_EQ(game.analytics.events[0].params, (platform::AnalyticsParams{{"amount", "-300"}, {"total", "1700"}}));
    EXPECT_EQ(prefs().coins, 700);
    EXPECT_EQ(store().GetInt("coins", 0), 700);
}

// Both reported numbers can leave the 32-bit range, so they need wider arithmetic. The sum is
// 2147483646 + 2147483647 = 4294967293, and the later drop is -2147483648 - 2147483647 =
// -4294967295.
TEST_F(PlayerPrefsManagerTest, SetCoinsReportsHugeCountsWithoutOverflow) {
    prefs().SetCoins(INT32_MAX - 1);
    game.analytics.events.clear();
    prefs().SetCoins(INT32_MAX);
    ASSERT_EQ(game.analytics.events.size(), 1u);
    EXPECT_EQ(game.analytics.events[0].params, (platform::AnalyticsParams{{"amount", "1"}, {"total", "4294967293"}}));
    prefs().SetCoins(INT32_MIN);
    // The list was not cleared after the first report, so this second change is at index 1.
    EXPECT_EQ(game.analytics.events[1].params[0], (std::pair<std::string, std::string>{"amount", "-4294967295"}));
}

TEST_F(PlayerPrefsManagerTest, OnlyOneReadsAsTrue) {
    struct Case {
        std::string key;
        std::function<bool(PlayerPrefsManager&)> read;
    };
    const std::vector<Case> cases = {
        {"playedBefore", [](auto& p) { return p.HasPlayedBefore(); }},
        {"notification_on", [](auto& p) { return p.IsNotificationsOn(); }},
        {"notification_ios_asked", [](auto& p) { return p.HasIOSNotificationAsked(); }},
        {"notification_ios_granted", [](auto& p) { return p.IsIOSNotificationGranted(); }},
        {"BALL_2_owned", [](auto& p) { return p.IsOwned(BonusType::BALL, 2); }},
        {"challenge_rewardClaimed_hits_0", [](auto& p) { return p.IsChallengeRewardClaimed("hits", 0); }},
    };
    for (const Case& c : cases) {
        // The key is present in each round, so the default plays no part: notification_on defaults
        // to true, yet a stored 2 reads as false.
        for (int32_t stored : {2, -1, 0}) {
            store().SetInt(c.key, stored);
            EXPECT_FALSE(c.read(prefs())) << c.key << " holding " << stored;
        }
        store().SetInt(c.key, 1);
        EXPECT_TRUE(c.read(prefs())) << c.key << " holding 1";
    }
}

// A stamp counts only if the whole text is a signed 64-bit decimal. A leading minus is accepted; a
// plus, a space, a fraction or trailing letters give 0, the same value as a reward never taken. A
// number too large also gives 0 and is not clamped to INT64_MAX.
TEST_F(PlayerPrefsManagerTest, TickStampsReadOnlyWholeDecimalNumbers) {
    struct Case {
        std::string text;
        int64_t ticks;
    };
    const std::vector<Case> cases = {
        {"637134336000000000", 637134336000000000},  // 2020-01-01 00:00:00 UTC
        {"0", 0},
        {"-5", -5},
        {"9223372036854775807", INT64_MAX},
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {" 12", 0},
        {"+12", 0},
        {"1.5", 0},
        {"99999999999999999999", 0},  // past 64 bits
    };
    using Reader = int64_t (PlayerPrefsManager::*)();
    // Pairing each key with its getter runs all eleven texts through all three stamps, so one of
    // them cannot drift to looser parsing unnoticed.
    const std::vector<std::pair<const char*, Reader>> readers = {
        {"dailyBonus_lastTime", &PlayerPrefsManager::GetLastDailyBonusTime},
        {"wheel_lastTime", &PlayerPrefsManager::GetWheelLastTime},
        {"shopAd_lastTime", &PlayerPrefsManager::GetLastShopAdTime},
    };
    for (const auto& [key, read] : readers) {
        for (const Case& c : cases) {
            store().SetString(key, c.text);
            EXPECT_EQ((prefs().*read)(), c.ticks) << key << " holding \"" << c.text << "\"";
        }
    }
}

// Taking a timed reward stores the trusted clock's moment, read back as the same tick count.
struct StampCase {
    const char* key;
    void (PlayerPrefsManager::*set)();
    int64_t (PlayerPrefsManager::*get)();
};
// Shared by the next two tests, which run the same setters with a trusted clock and without one.
const std::vector<StampCase> STAMPS = {
    {"dailyBonus_lastTime", &PlayerPrefsManager::SetLastDailyBonusTime, &PlayerPrefsManager::GetLastDailyBonusTime},
    {"wheel_lastTime", &PlayerPrefsManager::SetWheelLastTime, &PlayerPrefsManager::GetWheelLastTime},
    {"shopAd_lastTime", &PlayerPrefsManager::SetLastShopAdTime, &PlayerPrefsManager::GetLastShopAdTime},
};

TEST(PlayerPrefsTickStampTest, TakingARewardStoresTheTrustedTimeAsDecimalTicks) {
    ManagersWorld game;
    // The real controller on the same object starts the data store as the game does.
    game::GameManager& controller = game.object->AddComponent<game::GameManager>();
    // The setters need the controller to find the time. If this lookup failed, they would take the
    // path without a clock and the test would fail for the wrong reason.
    ASSERT_EQ(game::Controller(), &controller);
    controller.time = 637134336000000000;  // 2020-01-01 00:00:00 UTC
    // Marks the time as fetched at the world's present moment, so no elapsed time is added and the
    // stamp must equal controller.time to the tick.
    controller.timeFetched = static_cast<float>(game.world.time.time);
    for (const StampCase& c : STAMPS) {
        (game.prefs->*c.set)();
        EXPECT_EQ(game.store->GetString(c.key, ""), "637134336000000000") << c.key;
        EXPECT_EQ((game.prefs->*c.get)(), 637134336000000000) << c.key;
    }
}

TEST(PlayerPrefsTickStampTest, WithoutTheClockAStampIsLeftAsItWas) {
    ManagersWorld game;
    game.Init();
    ASSERT_FALSE(game::Controller());
    for (const StampCase& c : STAMPS) {
        // An earlier stamp is planted so that a setter writing 0 would be noticed. Zero reads as
        // never taken, which would make the reward look available again.
        game.store->SetString(c.key, "637134336000000000");
        (game.prefs->*c.set)();
        EXPECT_EQ((game.prefs->*c.get)(), 637134336000000000) << c.key << " must not turn into never";
    }
    EXPECT_TRUE(game.log.Contains("no trusted clock"));
}

// The kind's number ends the key, as in notification_4 for REMINDER. Two kinds are stored so that
// removing one shows the other untouched, and a removed record reads as it does on a fresh
// install.
TEST_F(PlayerPrefsManagerTest, EachNotificationKindHasItsOwnRecord) {
    prefs().SetNotification(Kind::WHEEL, "5;1;637134336000000000");
    prefs().SetNotification(Kind::REMINDER, "9;4;637134336000000001");
    EXPECT_EQ(store().GetString("notification_4", ""), "9;4;637134336000000001");
    prefs().RemoveNotification(Kind::WHEEL);
    EXPECT_EQ(prefs().GetNotification(Kind::WHEEL), "");
    EXPECT_EQ(prefs().GetNotification(Kind::REMINDER), "9;4;637134336000000001");
}

}  // namespace
