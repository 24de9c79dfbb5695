// The beginner-game counter and the analytics events: written as JSON lines by the real file sink,
// and kept in the app in development builds and on test devices.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/ManagersWorld.h"
#include "tests/common/JsonValue.h"
#include "game/services/AnalyticsLog.h"
#include "platform/FileAnalyticsSink.h"

using game::StatisticsManager;

namespace {

// Follows the statistics to their two outlets: the settings store, which keeps the count of
// beginner games, and the analytics sink, here mostly a real file of JSON lines. TrackLevel lowers
// the count and saves it at each step, and Init either restarts it at 5 or keeps it, depending on
// the played-before flag. The event tests share one table, which is sent through the statistics
// and compared with the file in the order sent. The suppression tests replay that table under
// different builds and environments, which have to be set up before Init.
TEST(StatisticsManagerTest, BeginnerGamesCountDownToZeroAndStayThere) {
    ManagersWorld game;
    game.Init();
    EXPECT_EQ(game.statistics->skipGameCount, 5);
    EXPECT_EQ(game.store->GetInt("gameCount_skip", -1), 5) << "a fresh install stores the full count";

    game.prefs->SetPlayedBefore(true);
    // Seven calls start from 5: five bring the count to 0, and two more show that it does not go
    // negative. The field and the store are compared each time, so neither may lag behind the
    // other.
    for (int expected : {4, 3, 2, 1, 0, 0, 0}) {
        game.statistics->TrackLevel(100);
        EXPECT_EQ(game.statistics->skipGameCount, expected);
        EXPECT_EQ(game.store->GetInt("gameCount_skip", -1), expected);
    }
}

// Two tracked levels leave 5 - 2 = 3 in the store. With the played-before flag never set, the next
// Init puts both the field and the stored value back to 5.
TEST(StatisticsManagerTest, ANewStartBeforeTheTutorialIsDoneResetsTheCount) {
    ManagersWorld game;
    game.Init();
    game.statistics->TrackLevel(0);
    game.statistics->TrackLevel(0);
    ASSERT_EQ(game.store->GetInt("gameCount_skip", -1), 3);

    game.ReopenStore();
    game.Init();
    EXPECT_EQ(game.statistics->skipGameCount, 5);
    EXPECT_EQ(game.store->GetInt("gameCount_skip", -1), 5);
}

// The same two levels and the same restart as in the test above; the flag alone makes the
// difference, and the 3 survives.
TEST(StatisticsManagerTest, AStartAfterTheTutorialKeepsTheStoredCount) {
    ManagersWorld game;
    game.Init();
    game.prefs->SetPlayedBefore(true);
    game.statistics->TrackLevel(0);
    game.statistics->TrackLevel(0);
    game.ReopenStore();
    game.Init();
    EXPECT_EQ(game.statistics->skipGameCount, 3);
}

// Every event of the game, as the statistics send it, and what arrives in the file.
struct EventCase {
    std::function<void(StatisticsManager&)> send;
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;  // in order
};

// The row order matters, because line i of the file is compared with row i. The number of rows is
// also the number of events the tests expect, so both follow when a row is added.
const std::vector<EventCase>& EveryEvent() {
    static const std::vector<EventCase> cases = {
        {[](auto& s) { s.StartedGameEvent(); }, "game_start", {}},
        {[](auto& s) { s.StartedTutorialEvent(); }, "tutorial_start", {}},
        {[](auto& s) { s.TutorialDoneEvent(); }, "tutorial_done", {}},
        {[](auto& s) { s.EndedGameEvent(42); }, "game_end", {{"score", "42"}}},
        {[](auto& s) { s.DiamondsGainedEvent(-300, 1700); }, "diamonds_gained", {{"amount", "-300"}, {"total", "1700"}}},
        {[](auto& s) { s.SpinnedWheel(); }, "spin_wheel", {}},
        {[](auto& s) { s.UsedDailyBonus(6); }, "daily_bonus", {{"streak", "6"}}},
        {[](auto& s) { s.Shared(); }, "shared", {}},
        {[](auto& s) { s.WatchedShopAd(); }, "shop_ad", {}},
        {[](auto& s) { s.Revived(); }, "revive", {}},
        {[](auto& s) { s.RevivedAd(); }, "revive_ad", {}},
    };
    return cases;
}

// The text of a JSON member; a marker that fails any comparison when it is missing or not text.
std::string TextOf(const JsonValue& value) { return value.String("<no text>"); }

// The statistics sending to the real analytics file in the player's data folder.
struct FileAnalyticsWorld : ManagersWorld {
    // Members are constructed before this body runs, so the services receive the address of a
    // finished sink. Init comes later, in the test, and finds it already in place.
    explicit FileAnalyticsWorld(bool developmentBuild = false) : ManagersWorld(developmentBuild) {
        services->analytics = &sink;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(file));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Must stay declared above the sink, which is built from it: members are initialised in the
    // order of declaration.
    std::filesystem::path file = dir / "analytics.jsonl";
    platform::FileAnalyticsSink sink{file};
};

TEST(AnalyticsTest, EveryEventIsAJsonLineWithItsParameters) {
    FileAnalyticsWorld game;
    game.Init();
    ASSERT_FALSE(game.statistics->isDevelopment);

    for (const EventCase& c : EveryEvent()) c.send(*game.statistics);

    const std::vector<std::string> lines = game.Lines();
    // Stops the test on a mismatch, since the loop uses the line number as an index into the
    // table.
    ASSERT_EQ(lines.size(), EveryEvent().size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const EventCase& c = EveryEvent()[i];
        SCOPED_TRACE(lines[i]);
        const std::optional<JsonValue> event = JsonValue::Parse(lines[i]);
        ASSERT_TRUE(event) << "not a JSON line";
        EXPECT_EQ(TextOf((*event)["name"]), c.name);
        const JsonValue& value = (*event)["value"];
        ASSERT_TRUE(value.IsNumber());
        EXPECT_EQ(value.Number(), 1.0);
        // If the time is missing, TextOf returns its marker, which ends in '>', so this check
        // fails.
        EXPECT_EQ(TextOf((*event)["time"]).back(), 'Z') << "times are UTC";
        const JsonValue& members = (*event)["parameters"];
        ASSERT_TRUE(members.IsObject());
        std::vector<std::pair<std::string, std::string>> parameters;
        for (const auto& [key, member] : members.Members()) parameters.emplace_back(key, TextOf(member));
        EXPECT_EQ(parameters, c.parameters);
    }
    EXPECT_EQ(game.log.Count(game::AnalyticsLog::SUPPRESSED_LINE), 0);
}

TEST(AnalyticsTest, ABuyReportsTheSpentDiamondsThroughTheStore) {
    FileAnalyticsWorld game;
    game.Init();
    game.prefs->SetCoins(1000);
    game.prefs->SetCoins(game.prefs->coins - 300);

    // The first line reports the starting 1000 and the second the purchase, with 700 - 1000 = -300
    // as the amount and 1000 + 700 = 1700 as the total.
    const std::vector<std::string> lines = game.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::optional<JsonValue> buy = JsonValue::Parse(lines[1]);
    ASSERT_TRUE(buy) << lines[1];
    EXPECT_EQ(TextOf((*buy)["name"]), "diamonds_gained");
    const JsonValue& parameters = (*buy)["parameters"];
    ASSERT_TRUE(buy->Has("parameters"));
    EXPECT_EQ(TextOf(parameters["amount"]), "-300");
    EXPECT_EQ(TextOf(parameters["total"]), "1700");
}

// Development builds and automated test devices keep every event in the app and say so in the log.
struct SuppressionCase {
    const char* what;
    bool developmentBuild;
    std::optional<std::string> testLab;  // QUORVANE_TEST_LAB, none: unset
    bool suppressed;
};

class AnalyticsSuppressionTest : public ::testing::TestWithParam<SuppressionCase> {
protected:
    // The variable belongs to the whole process. Left set, it would suppress the events of tests
    // that run later.
    void TearDown() override { unsetenv("QUORVANE_TEST_LAB"); }
};

TEST_P(AnalyticsSuppressionTest, EventsLeaveTheAppOnlyFromReleaseBuildsOnPlayersDevices) {
    const SuppressionCase& c = GetParam();
    FileAnalyticsWorld game(c.developmentBuild);
    // Has to come before Init, after which isDevelopment is checked. No value leaves the variable
    // unset, which is a different case from setting it to an empty text.
    if (c.testLab) setenv("QUORVANE_TEST_LAB", c.testLab->c_str(), 1);
    game.Init();
    EXPECT_EQ(game.statistics->isDevelopment, c.suppressed);

    for (const EventCase& e : EveryEvent()) e.send(*game.statistics);
    // Adds an event that starts in the player data store, so that route is held to the same rule
    // as direct calls.
    game.prefs->SetCoins(50);

    // Eleven table rows and the coin change make 12 attempts. They appear either as 12 file lines
    // or as 12 log lines, never split between the two.
    const size_t attempts = EveryEvent().size() + 1;
    const size_t written = game.Lines().size();
    EXPECT_EQ(written, c.suppressed ? 0 : attempts);
    EXPECT_EQ(game.log.Count(game::AnalyticsLog::SUPPRESSED_LINE), c.suppressed ? long(attempts) : 0);
}

// "1" and "true" switch suppression on, while "0" and an empty value do not. The last row has both
// reasons at once and still expects one log line per event, not two.
INSTANTIATE_TEST_SUITE_P(
    Builds, AnalyticsSuppressionTest,
    ::testing::Values(SuppressionCase{"release", false, std::nullopt, false},
                      SuppressionCase{"development", true, std::nullopt, true},
                      SuppressionCase{"test lab", false, "1", true}, SuppressionCase{"test lab true", false, "true", true},
                      SuppressionCase{"test lab off", false, "0", false},
                      SuppressionCase{"test lab empty", false, "", false},
                      SuppressionCase{"development on a test lab", true, "1", true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "test lab
        // off" becomes test_lab_off.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(AnalyticsTest, EventsBeforeTheStatisticsStartAreDroppedWithALine) {
    ManagersWorld game;
    platform::RecordingAnalyticsSink sink;
    game.services->analytics = &sink;
    // The binding is static and may still point to the statistics of an earlier test. Clearing it,
    // with no Init here, leaves the event nowhere to go, and the sink shows that nothing slipped
    // through.
    game::AnalyticsLog::Bind(nullptr);
    game::AnalyticsLog::LogGameStart();
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(game.log.Contains("\"game_start\" dropped"));
}

}  // namespace
