// The trusted clock against a real HTTP server on 127.0.0.1 through the game's real HTTP client:
// the header's date plus the time the fetch took, a server that is down and then up, answers
// without a date or with a date that cannot be read, a paused game, and a return to the app.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "tests/common/TestHttpServer.h"
#include "game/core/Managers.h"
#include "tests/game/PresentationWorld.h"
#include "tests/game/LogCapture.h"
#include "game/rewards/HttpDate.h"
#include "platform/AppSettings.h"
#include "platform/TlsHttpClient.h"

namespace {

using game::HttpDate;

constexpr const char* DATE = "Thu, 24 Dec 2026 10:00:00 GMT";
// Ticks are tenths of a microsecond counted from the start of year 1, so DATE_TICKS must be
// changed together with DATE; the case table further down checks the pair.
constexpr int64_t DATE_TICKS = 639337032000000000;
constexpr int64_t SECOND = 10000000;

// The date goes into the header unchecked, so tests can also send one that cannot be read.
std::string DateReply(const std::string& date) { return HttpReply(200, "Date: " + date + "\r\n", ""); }

class TrustedClockTest : public ::testing::Test {
protected:
    TrustedClockTest() {
        // The services keep pointers, so a test can change settings.timeServer later and the next
        // fetch sees it.
        w.services->http = &http;
        w.services->settings = &settings;
    }
    game::GameManager& gm() { return *game::Controller(); }
    // Starts a fetch by hand. The address has to be set before the coroutine starts, and zeroing
    // the time keeps TimeReady() from holding on an earlier answer.
    void Fetch(const std::string& url) {
        settings.timeServer = url;
        gm().time = 0;
        gm().StartCoroutine(gm().GetCurrentTime());
    }
    // One game frame of 1/60 s; real time passes beside it so the network can answer.
    void Frame() {
        w.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Frames until `done` holds (true) or `limit` frames have run (false).
    bool FramesUntil(const std::function<bool()>& done, int limit = 1500) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        // One more look after the last frame, so a condition that came true in that frame still
        // counts.
        return done();
    }
    // Subtracts as integers before converting: near 6.4e17 a double can only step by 128 ticks. It
    // reads the stored time, not GetTime(), which runs on with the game clock.
    double SecondsAfter(int64_t ticks) { return static_cast<double>(gm().time - ticks) / SECOND; }

    LogCapture log;
    PresentationWorld w;
    platform::TlsHttpClient http;
    platform::AppSettings settings;
};

TEST_F(TrustedClockTest, TheHeaderDatePlusTheFetchsDurationAndThenTheGameClock) {
    TestHttpServer server({{"/", {DateReply(DATE), true}}});
    Fetch(server.Url("/"));
    for (int i = 0; i < 18; ++i) Frame();  // the answer is held back for 0.3 s of game time
    EXPECT_FALSE(gm().TimeReady());
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return gm().TimeReady(); }));
    const double took = SecondsAfter(DATE_TICKS);
    // 18 frames of 1/60 s make 0.3 s, and 0.29 leaves room for rounding. The upper bound, about
    // 3.62 s, gives the released answer some 200 frames to get through the network.
    EXPECT_GE(took, 0.29);
    EXPECT_LT(took, 0.29 + 200.0 / 60) << "the fetch's own frames, no more";
    const int64_t at = gm().GetTime();
    w.Seconds(2);
    EXPECT_NEAR(static_cast<double>(gm().GetTime() - at) / SECOND, 2.0, 0.02);
}

TEST_F(TrustedClockTest, AServerThatIsDownAndThenUpGivesTheDatePlusTheWholeWait) {
    // The port number is kept so that a server can come up later at the very address the fetch is
    // already trying.
    const int port = ClosedPort();
    Fetch("http://127.0.0.1:" + std::to_string(port) + "/");
    const double startedAt = w.world.time.time;
    while (w.world.time.time - startedAt < 2.0) Frame();  // several refused attempts, half a second apart
    EXPECT_FALSE(gm().TimeReady());
    TestHttpServer server({{"/", {DateReply(DATE)}}}, port);
    ASSERT_TRUE(FramesUntil([&] { return gm().TimeReady(); }));
    EXPECT_GE(SecondsAfter(DATE_TICKS), 2.0) << "counted from the first attempt, failures and waits included";
    // The refused attempts never reached this server, and its first date ends the fetch.
    EXPECT_EQ(server.Requests(), 1);
}

// A missing header counts as a failed attempt and is retried, unlike a date that is present but
// cannot be read. With attempts at 0, 0.5 and 1.0 s, the third request cannot come before one
// second.
TEST_F(TrustedClockTest, AnAnswerWithoutADateIsTriedAgainEveryHalfSecond) {
    TestHttpServer server({{"/", {HttpReply(200, "", "no date here")}}});
    Fetch(server.Url("/"));
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() >= 3; }));
    EXPECT_FALSE(gm().TimeReady());
    EXPECT_GE(w.world.time.unscaledTime, 1.0) << "two waits of half a second between three attempts";
}

TEST_F(TrustedClockTest, ADateThatCannotBeReadEndsTheFetchAndLeavesTheClockNotReady) {
    TestHttpServer server({{"/", {DateReply("Sun, 06 Nov 1994 -1:-5:-9 GMT")}}});
    Fetch(server.Url("/"));
    // The clock never becomes ready here, so the log message is the only sign that the answer was
    // handled.
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("could not be read"); }));
    // 90 frames are 1.5 s, three times the half-second wait, so a retry would show up in the
    // request count.
    for (int i = 0; i < 90; ++i) Frame();  // longer than a retry would wait
    EXPECT_FALSE(gm().TimeReady());
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(TrustedClockTest, APausedGameHoldsTheTrustedTime) {
    TestHttpServer server({{"/", {DateReply(DATE)}}});
    Fetch(server.Url("/"));
    ASSERT_TRUE(FramesUntil([&] { return gm().TimeReady(); }));
    const int64_t before = gm().GetTime();
    w.world.time.timeScale = 0;
    w.Seconds(600);
    EXPECT_EQ(gm().GetTime(), before) << "ten paused minutes add nothing";
    w.world.time.timeScale = 1;
    w.Seconds(1);
    // The clock resumes from where it stood: one second more, not 601.
    EXPECT_NEAR(static_cast<double>(gm().GetTime() - before) / SECOND, 1.0, 0.02);
}

TEST_F(TrustedClockTest, AReturnToTheAppMakesTheClockWaitForTheNewAnswer) {
    TestHttpServer server({{"/", {DateReply(DATE)}}, {"/later", {DateReply("Fri, 25 Dec 2026 10:00:00 GMT"), true}}});
    Fetch(server.Url("/"));
    ASSERT_TRUE(FramesUntil([&] { return gm().TimeReady(); }));
    w.Seconds(5);

    // Set before the pause, because the return to the app starts the new fetch by itself, without
    // Fetch().
    settings.timeServer = server.Url("/later");
    w.world.SetApplicationPaused(true);
    w.world.SetApplicationPaused(false);
    // No frame has run since the return, so the old time must be dropped at once.
    EXPECT_FALSE(gm().TimeReady());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(gm().TimeReady()) << "not ready until the new answer has arrived";
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return gm().TimeReady(); }));
    // The new date is exactly one day, 86400 s, after DATE. The 30 held frames give the lower
    // bound of about 0.5 s; counting the 5 s played before the pause as well would break the upper
    // one.
    const double fromNewAnswer = SecondsAfter(DATE_TICKS + 86400 * SECOND);
    EXPECT_GE(fromNewAnswer, 0.49);
    EXPECT_LT(fromNewAnswer, 5.0) << "counted from the new answer, not from the app's start";
}

TEST(HttpDate, ReadsOnlyAWholeValidImfFixdate) {
    struct Case {
        const char* text;
        // A refused text needs an empty optional, since zero is a valid result: the first moment
        // of year 1.
        std::optional<int64_t> ticks;
    };
    // The leap second yields the ticks of the following midnight, 1 January 2017. The signed
    // fields keep the full 29 characters, so a length check alone would let them through. 31 April
    // 2025 carries the weekday of 1 May, so only the day's range can refuse it.
    const Case cases[] = {
        {DATE, DATE_TICKS},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 621355968000000000},
        {"Mon, 01 Jan 0001 00:00:00 GMT", 0},
        {"Sat, 31 Dec 2016 23:59:60 GMT", 636188256000000000},  // a leap second
        {"Sun, 06 Nov 1994 -1:-5:-9 GMT", std::nullopt},
        {"Sun, -6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov -994 08:49:37 GMT", std::nullopt},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},  // 6 November 1994 was a Sunday
        {"Xyz, 06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Thu, 31 Apr 2025 10:00:00 GMT", std::nullopt},  // April has 30 days
        {"Thu, 29 Feb 2100 10:00:00 GMT", std::nullopt},  // not a leap year
        {"Sun, 00 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 0000 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:61 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 8:49:37 GMT ", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT\r\n", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMTX", std::nullopt},
        {"Sun, 06 nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
        {"Sun Nov  6 08:49:37 1994", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpDate::Parse(c.text), c.ticks) << '"' << c.text << '"';
    EXPECT_EQ(HttpDate::Parse(std::string(100000, 'x')), std::nullopt) << "an oversized header";
}

// Covers both ends of the range, years 1 and 9999, and a leap day. A leap second could not make
// the round trip, because its ticks equal the next midnight's.
TEST(HttpDate, WritesTheFormItReads) {
    for (const char* text : {DATE, "Mon, 01 Jan 0001 00:00:00 GMT", "Thu, 29 Feb 2024 23:59:59 GMT",
                             "Fri, 31 Dec 9999 23:59:59 GMT", "Thu, 24 Dec 2026 04:20:00 GMT"}) {
        const auto ticks = HttpDate::Parse(text);
        // Stops here on a refused text, as the next line dereferences the optional.
        ASSERT_TRUE(ticks) << text;
        EXPECT_EQ(HttpDate::Format(*ticks), text);
    }
}

}  // namespace
