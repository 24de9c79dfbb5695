// The trusted clock's server failing in every way it can — refusing, hanging, answering without a
// date, sending garbage — must never hold up the game: every frame still runs (the game's own
// clock advances frame by frame while the request is out), a game can be played, and the timed
// buttons wait in their loading state instead of showing a time they do not have.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/common/TempFolder.h"
#include "tests/common/TestHttpServer.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "platform/TlsHttpClient.h"
#include "tests/support/GameHarness.h"

namespace {

struct BadServer {
    const char* name;
    // Starts the server (if there is one) and returns the time server address to use.
    std::function<std::string(std::unique_ptr<TestHttpServer>&)> start;
};

class TimeServerFailureTest : public testing::TestWithParam<BadServer> {};

TEST_P(TimeServerFailureTest, TheGamePlaysOnAndTheTimedButtonsWait) {
    std::unique_ptr<TestHttpServer> server;
    const std::string url = GetParam().start(server);
    TempFolder data;
    WriteFile(data / "settings.conf", "time_server = " + url + "\n");
    platform::TlsHttpClient http;
    GameHarness::Options options;
    options.http = &http;
    options.dataDir = data.path();
    GameHarness game(options);
    game.store().SetInt("playedBefore", 1);

    const long long framesBefore = game.world().time.frameCount;
    game.Seconds(5);  // the first fetch is out and fails (or hangs) meanwhile
    EXPECT_EQ(game.world().time.frameCount - framesBefore, 300) << "frames were lost";
    game::GameManager* gm = game::Controller();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->TimeReady());
    for (const char* loading :
         {"MainMenuCanvas/SafeArea/WheelButton/LoadingImage", "DailyBonusButton/LoadingImage"}) {
        const engine::GameObject* image = game.Find(loading);
        ASSERT_NE(image, nullptr) << loading;
        EXPECT_TRUE(image->activeInHierarchy()) << loading << " should wait while there is no time";
    }

    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(8);
    EXPECT_TRUE(gm->gameStarted);
    ASSERT_NE(gm->scoreManager, nullptr);
    EXPECT_GT(gm->scoreManager->scoreInt, 0) << "the ball should have struck walls while the clock failed";
    EXPECT_FALSE(gm->TimeReady());
    if (server) server->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, TimeServerFailureTest,
    testing::Values(
        BadServer{"Refusing", [](auto&) { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"; }},
        BadServer{"Hanging",
                  [](auto& server) {
                      server = std::make_unique<TestHttpServer>(std::map<std::string, CannedReply>{
                          {"/", {HttpReply(200, "Date: Thu, 24 Dec 2026 10:00:00 GMT\r\n", ""), true}}});
                      return server->Url("/");
                  }},
        BadServer{"NoDate",
                  [](auto& server) {
                      server = std::make_unique<TestHttpServer>(
                          std::map<std::string, CannedReply>{{"/", {HttpReply(200, "Server: x\r\n", "no date here")}}});
                      return server->Url("/");
                  }},
        BadServer{"Garbage",
                  [](auto& server) {
                      static constexpr char GARBAGE[] = "\x01\x02\xff garbage\r\nDate\r\n\r\n\x7f\0tail";
                      server = std::make_unique<TestHttpServer>(std::map<std::string, CannedReply>{
                          {"/", {std::string(GARBAGE, sizeof GARBAGE - 1)}}});
                      return server->Url("/");
                  }},
        BadServer{"DateThatIsNotADate",
                  [](auto& server) {
                      server = std::make_unique<TestHttpServer>(std::map<std::string, CannedReply>{
                          {"/", {HttpReply(200, "Date: \xc3\x28 yesterday at noon\r\n", "")}}});
                      return server->Url("/");
                  }}),
    [](const testing::TestParamInfo<BadServer>& info) { return std::string(info.param.name); });

}  // namespace
