// A machine without libcurl: the game plays as it does offline. Every fetch fails at once through
// its callback, the trusted clock stays not ready and the timed buttons wait in their loading
// state. The same game with the library present gets its time from the same server, which shows
// the server is reachable and it is the missing library that keeps the clock waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/common/TempFolder.h"
#include "tests/common/TestHttpServer.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "platform/CurlHttpClient.h"
#include "tests/support/GameHarness.h"

namespace {

class NoNetworkLibraryTest : public testing::Test {
protected:
    NoNetworkLibraryTest() {
        WriteFile(data / "settings.conf", "time_server = " + server.Url("/") + "\n");
    }
    std::unique_ptr<GameHarness> Boot(platform::HttpClient& http) {
        GameHarness::Options options;
        options.http = &http;
        options.dataDir = data.path();
        auto game = std::make_unique<GameHarness>(options);
        game->store().SetInt("playedBefore", 1);
        return game;
    }

    TestHttpServer server{{{"/", {HttpReply(200, "Date: Thu, 24 Dec 2026 10:00:00 GMT\r\n", "")}}}};
    TempFolder data;
};

TEST_F(NoNetworkLibraryTest, TheClockWaitsAndTheGamePlays) {
    platform::CurlHttpClient http({}, "libcurl-does-not-exist.so");
    auto game = Boot(http);
    const long long framesBefore = game->world().time.frameCount;
    game->Seconds(5);  // the fetch and its retries fail at once, every half second
    EXPECT_EQ(game->world().time.frameCount - framesBefore, 300) << "frames were lost";
    game::GameManager* gm = game::Controller();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->TimeReady());
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(http.Pending(), 0) << "no failed fetch is left waiting";
    for (const char* loading :
         {"MainMenuCanvas/SafeArea/WheelButton/LoadingImage", "DailyBonusButton/LoadingImage"}) {
        const engine::GameObject* image = game->Find(loading);
        ASSERT_NE(image, nullptr) << loading;
        EXPECT_TRUE(image->activeInHierarchy()) << loading << " should wait while there is no time";
    }
    ASSERT_TRUE(game->Press("PlayButton"));
    game->Seconds(8);
    EXPECT_TRUE(gm->gameStarted);
    ASSERT_NE(gm->scoreManager, nullptr);
    EXPECT_GT(gm->scoreManager->scoreInt, 0);
}

TEST_F(NoNetworkLibraryTest, WithTheLibraryTheSameServerGivesTheTime) {
    platform::CurlHttpClient http;
    auto game = Boot(http);
    game::GameManager* gm = game::Controller();
    ASSERT_NE(gm, nullptr);
    // Frames with real time beside them, so the library can load and the server answer.
    for (int frame = 0; frame < 600 && !gm->TimeReady(); ++frame) {
        game->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(gm->TimeReady());
    EXPECT_GE(server.Requests(), 1);
}

}  // namespace
