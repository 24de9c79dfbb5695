// The trusted date: reading the time server's "date" header, and a fetch that keeps trying until
// an answer arrives and counts the time it took.
#include <gtest/gtest.h>

#include <optional>

#include "tests/game/FakeTimeServer.h"
#include "tests/game/PresentationWorld.h"
#include "game/core/Managers.h"
#include "game/rewards/TimeFetcher.h"
#include "platform/AppSettings.h"

namespace {

using game::TimeFetcher;

TEST(TimeFetcher, ReadsOnlyWholeHttpDatesInGmt) {
    struct Case {
        const char* text;
        std::optional<int64_t> ticks;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 629197085770000000},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 638448479990000000},
        {"Wed, 29 Feb 2023 12:00:00 GMT", std::nullopt},  // no such day
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
        {"Sun, +6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFetcher::ParseHttpDate(c.text), c.ticks) << '"' << c.text << '"';
}

class FetchTest : public ::testing::Test {
protected:
    FetchTest() {
        w.services->http = &server;
        w.services->settings = &settings;
    }
    // Polls the server each frame, as the controller does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            server.Poll();
            w.Frames(1);
        }
    }

    PresentationWorld w;
    FakeTimeServer server;
    platform::AppSettings settings;
};

TEST_F(FetchTest, KeepsTryingUntilADateArrivesAndAddsTheTimeItTook) {
    server.unanswered = 3;
    auto fetcher = std::make_shared<TimeFetcher>();
    engine::RoutineHandle fetch = w.sound->StartCoroutine(fetcher->FetchTime());
    Frames(60);
    EXPECT_EQ(fetcher->time, 0) << "no answer yet after three failures, half a second apart";
    Frames(60);
    ASSERT_FALSE(fetch);
    EXPECT_EQ(server.requests, 4);
    const double took = static_cast<double>(fetcher->time - 639337032000000000) / 1e7;
    EXPECT_GT(took, 1.4);
    EXPECT_LT(took, 1.8);
    EXPECT_NEAR(game::Controller()->timeFetched, w.world.time.time, 1.0) << "the answer's game time";
}

TEST_F(FetchTest, ADateThatCannotBeReadEndsTheFetchWithoutATime) {
    server.date = "yesterday";
    auto fetcher = std::make_shared<TimeFetcher>();
    engine::RoutineHandle fetch = w.sound->StartCoroutine(fetcher->FetchTime());
    Frames(10);
    EXPECT_FALSE(fetch);
    EXPECT_EQ(fetcher->time, 0);
    EXPECT_EQ(server.requests, 1);
}

}  // namespace

namespace {

// A date that cannot be now is refused: before the game was built, in another century, or days
// ahead of what this run trusted a moment ago. Ahead by the real time since is fine.
TEST(TrustedDateTest, OnlyADateThatCanBeNowIsTrusted) {
    constexpr int64_t DAY = 86400LL * 10000000;
    constexpr int64_t TRUSTED = 639337032000000000;  // Thu, 24 Dec 2026 10:00:00 GMT
    struct Case {
        const char* what;
        int64_t ticks, lastTrusted;
        double realSecondsSince;
        bool plausible;
    };
    const Case cases[] = {
        {"a date in year 1994", 629197085770000000, 0, 0, false},
        {"a tick before the game's first build", TimeFetcher::EARLIEST - 1, 0, 0, false},
        {"the day of the first build", TimeFetcher::EARLIEST, 0, 0, true},
        {"today, first of the run", TRUSTED, 0, 0, true},
        {"year 9999", *TimeFetcher::ParseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT"), 0, 0, false},
        {"a century on", TimeFetcher::LATEST + 1, 0, 0, false},
        {"a day after the last trusted", TRUSTED + DAY, TRUSTED, 0, true},
        {"three days after", TRUSTED + 3 * DAY, TRUSTED, 0, true},
        {"four days after, a moment later", TRUSTED + 4 * DAY, TRUSTED, 60, false},
        {"four days after, two days later", TRUSTED + 4 * DAY, TRUSTED, 2 * 86400.0, true},
        {"year 9999 after a good date", *TimeFetcher::ParseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT"), TRUSTED, 0,
         false},
        {"a little behind the last trusted", TRUSTED - 5 * 10000000, TRUSTED, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeFetcher::Plausible(c.ticks, c.lastTrusted, c.realSecondsSince), c.plausible) << c.what;
}

// A server that answers year 9999 is asked again, as when offline, and the first date that can
// be now is the one trusted: nothing is ever stamped with the bad one.
TEST_F(FetchTest, AnImpossibleDateIsAskedAgainUntilAPossibleOneComes) {
    server.date = "Fri, 31 Dec 9999 23:59:59 GMT";
    auto fetcher = std::make_shared<TimeFetcher>();
    engine::RoutineHandle fetch = w.sound->StartCoroutine(fetcher->FetchTime());
    Frames(100);
    EXPECT_EQ(fetcher->time, 0) << "year 9999 is not trusted";
    EXPECT_GE(server.requests, 3) << "asked again every half second";
    server.date = "Thu, 24 Dec 2026 10:00:00 GMT";
    Frames(60);
    ASSERT_FALSE(fetch);
    const double after = static_cast<double>(fetcher->time - 639337032000000000) / 1e7;
    EXPECT_GE(after, 0);
    EXPECT_LT(after, 5) << "the good date, plus the time the fetch took";
}

}  // namespace
