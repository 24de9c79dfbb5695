/*
 * Runs the game in a headless world over one data folder and forwards a test's time and input to
 * the runner that drives it. The constructor picks the folder, then Boot builds the store, world
 * and runner and publishes the harness's objects through the global Services before the scenes
 * start. Shutdown takes these down in dependency order, and Reboot does both over the same folder.
 * Services is one shared object, so only one harness can be live at a time.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include "game/services/Services.h"
#include "scenes/Boot.h"

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        temp_ = std::make_unique<TempFolder>();
        dataDir_ = temp_->path();
        if (dataDir_.empty()) ADD_FAILURE() << "GameHarness: no temporary data folder could be made";
    }
    Boot();
}

GameHarness::~GameHarness() { Shutdown(); }  // before the temporary folder goes

void GameHarness::Boot() {
    // Back to defaults first, so a value from the previous run does not outlive its line in the
    // file.
    settings_ = platform::AppSettings{};
    settings_.LoadFile(dataDir_ / "settings.conf");
    store_ = std::make_unique<platform::SqliteSettingsStore>(dataDir_ / "player.db");
    world_ = std::make_unique<engine::World>();
    world_->random.Seed(options_.seed);
    world_->developmentBuild = options_.developmentBuild;
    runner_ = std::make_unique<frontend::HeadlessRunner>(*world_);

    game::Services& services = game::Services::Get();
    // Clears whatever an earlier run left before filling in this one's pointers.
    services = game::Services{};
    services.store = store_.get();
    services.http = options_.http;
    services.analytics = &analytics_;
    services.share = &share_;
    services.settings = &settings_;
    scenes::Boot(*world_);
}

void GameHarness::Shutdown() {
    // The world first: the game's components may still write to the store as they go.
    runner_.reset();
    world_.reset();
    // After the world, whose components may still use the services, and before the store, so no
    // pointer to it dangles.
    game::Services::Get() = game::Services{};
    store_.reset();
}

void GameHarness::Reboot() {
    Shutdown();
    Boot();
}

void GameHarness::Frames(int n, double dt) { runner_->Frames(n, dt); }

void GameHarness::Seconds(double s) { runner_->Seconds(s); }

bool GameHarness::Press(const std::string& nameOrPath) {
    // The runner answers with the reason for a failure, empty on success.
    const std::string why = runner_->Press(nameOrPath);
    if (why.empty()) return true;
    ADD_FAILURE() << "Press(\"" << nameOrPath << "\"): " << why;
    return false;
}

void GameHarness::Touch(engine::TouchPhase phase, float x, float y) { runner_->Touch(phase, {x, y}); }

void GameHarness::Release() { runner_->Release(); }

void GameHarness::Drag(float x1, float y1, float x2, float y2, int frames) { runner_->Drag({x1, y1}, {x2, y2}, frames); }

engine::GameObject* GameHarness::Find(const std::string& nameOrPath, bool includeInactive) const {
    return world_->Find(nameOrPath, includeInactive);
}
