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
    const double took = static_cast<double>(fetcher->time - 629197085770000000) / 1e7;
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
