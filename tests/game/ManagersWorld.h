// A plain world with one object standing in for the central game object: the player data store
// and the statistics on it, over the real SQLite store in a temporary folder, with the analytics
// events recorded. Tests add further managers to `object` as they need them.
#pragma once
#include <stdlib.h>

#include <memory>

#include "tests/game/LogCapture.h"
#include "tests/game/ServicesScope.h"
#include "tests/common/TempFolder.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "platform/RecordingAnalyticsSink.h"
#include "platform/SqliteSettingsStore.h"

class ManagersWorld {
public:
    explicit ManagersWorld(bool developmentBuild = false) {
        unsetenv("QUORVANE_TEST_LAB");  // the tests' machine is not a test device unless a test says so
        OpenStore();
        services->analytics = &analytics;
        world.developmentBuild = developmentBuild;
        object = &world.CreateObject("GameManager");
        prefs = &object->AddComponent<game::PlayerPrefsManager>();
        statistics = &object->AddComponent<game::StatisticsManager>();
    }

    // The start-up's order: the player data first, then the statistics.
    void Init() {
        prefs->Init();
        statistics->Init();
    }

    // Closes the store and opens its file again, as the next run of the game would.
    void ReopenStore() {
        services->store = nullptr;
        store.reset();
        OpenStore();
    }

    TempFolder dir;
    LogCapture log;
    ServicesScope services;
    platform::RecordingAnalyticsSink analytics;
    std::unique_ptr<platform::SqliteSettingsStore> store;
    engine::World world;
    engine::GameObject* object = nullptr;
    game::PlayerPrefsManager* prefs = nullptr;
    game::StatisticsManager* statistics = nullptr;

private:
    void OpenStore() {
        store = std::make_unique<platform::SqliteSettingsStore>(dir / "prefs.db");
        services->store = store.get();
    }
};
