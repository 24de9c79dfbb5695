// Boots the real game headless for a test: real scenes, the real SQLite store in a fresh temporary
// data folder, a recording share sheet and analytics sink, a seeded generator, a fake clock.
//
//   GameHarness game;                       // booted into "GameScene"
//   game.Press("PlayButton");
//   game.Seconds(3.5);
//   game.Drag(540, 300, 540, 900, 20);
//   EXPECT_EQ(game.store().GetInt("coins", 0), 5);
//   game.Reboot();                          // a second run of the game on the same data
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/common/TempFolder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "frontend/headless/HeadlessRunner.h"
#include "platform/AppSettings.h"
#include "platform/RecordingAnalyticsSink.h"
#include "platform/RecordingShareSheet.h"
#include "platform/SqliteSettingsStore.h"

namespace platform {
class HttpClient;
}

class GameHarness {
public:
    struct Options {
        uint64_t seed = 1;                     // the generator's seed, before every boot
        platform::HttpClient* http = nullptr;  // not owned; none: the game has no network
        bool developmentBuild = false;
        std::filesystem::path dataDir;  // empty: a fresh temporary folder, removed at the end
    };

    GameHarness();  // default options
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Time. Frames of `dt` seconds; Seconds advances frames of 1/60 s.
    void Frames(int n, double dt = frontend::HeadlessRunner::FRAME);
    void Seconds(double s);

    // Input, in screen pixels with the origin at the lower-left, y up.
    // Clicks the button on the active object `nameOrPath`; fails the test (and returns false)
    // when there is none or it is not interactable.
    bool Press(const std::string& nameOrPath);
    void Touch(engine::TouchPhase phase, float x, float y);         // seen by the next frame
    void Release();                                                 // lifts the finger
    void Drag(float x1, float y1, float x2, float y2, int frames);  // runs frames + 2 frames

    // The first object named `nameOrPath` (a name or an "A/B/C" path), or nullptr.
    engine::GameObject* Find(const std::string& nameOrPath, bool includeInactive = true) const;

    engine::World& world() const { return *world_; }
    frontend::HeadlessRunner& runner() { return *runner_; }  // mouse, back key, background
    platform::SqliteSettingsStore& store() const { return *store_; }
    platform::RecordingShareSheet& share() { return share_; }             // kept across Reboot
    platform::RecordingAnalyticsSink& analytics() { return analytics_; }  // kept across Reboot
    platform::AppSettings& settings() { return settings_; }               // read at boot from <dataDir>/settings.conf
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Ends this run of the game (the world and the store are closed) and starts a second one on
    // the same data folder, as the player launching the game again would.
    void Reboot();

private:
    void Boot();
    void Shutdown();

    Options options_;
    std::unique_ptr<TempFolder> temp_;  // the data folder when the options name none
    std::filesystem::path dataDir_;
    platform::AppSettings settings_;
    platform::RecordingShareSheet share_;
    platform::RecordingAnalyticsSink analytics_;
    std::unique_ptr<platform::SqliteSettingsStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<frontend::HeadlessRunner> runner_;  // drives world_
};
