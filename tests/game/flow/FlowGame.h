// The real game booted into "GameScene" on a plain world for the flow tests: the real scenes, the
// real SQLite store in a temporary folder, a recording share sheet, a fake time server, a fake
// clock stepped by the test.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakeTimeServer.h"
#include "game/ServicesScope.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/headless/HeadlessRunner.h"
#include "platform/AppSettings.h"
#include "platform/RecordingAnalyticsSink.h"
#include "platform/RecordingShareSheet.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/TempDir.h"
#include "scenes/Boot.h"

class FlowGame {
public:
    FlowGame() {
        services->http = &timeServer;
        services->share = &share;
        services->settings = &settings;
        services->analytics = &analytics;
        Boot();
    }
    ~FlowGame() { Shutdown(); }

    void Frames(int n) { runner->Frames(n); }
    void Seconds(double s) { runner->Seconds(s); }

    // Clicks the button on the active object `name` and runs one frame; fails the test when the
    // button is missing, hidden or not interactable.
    bool Press(const std::string& name) {
        const std::string why = runner->Press(name);
        EXPECT_EQ(why, "") << "pressing " << name;
        runner->Frames(1);
        return why.empty();
    }

    engine::GameObject* Find(const std::string& name, bool includeInactive = true) const {
        return world->Find(name, includeInactive);
    }
    // The text of the label on `name`; empty when there is none.
    std::string TextOf(const std::string& name) const {
        engine::GameObject* o = world->Find(name, true);
        auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : std::string();
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.events) n += e.name == name;
        return n;
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* o = world->Find(name, true);
        return o && o->activeInHierarchy();
    }

    // A second run of the game on the same data.
    void Reboot() {
        Shutdown();
        Boot();
    }

    TempDir dir;
    ServicesScope services;
    FakeTimeServer timeServer;
    platform::RecordingShareSheet share;
    platform::RecordingAnalyticsSink analytics;
    platform::AppSettings settings;
    std::unique_ptr<platform::SqliteSettingsStore> store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<frontend::HeadlessRunner> runner;

private:
    void Boot() {
        store = std::make_unique<platform::SqliteSettingsStore>(dir / "prefs.db");
        services->store = store.get();
        world = std::make_unique<engine::World>();
        world->screen.width = 1080;
        world->screen.height = 1920;
        runner = std::make_unique<frontend::HeadlessRunner>(*world);
        scenes::Boot(*world);
        runner->Frames(1);
    }
    void Shutdown() {
        runner.reset();
        world.reset();
        services->store = nullptr;
        store.reset();
    }
};
