// The real game booted in an off-screen window on an in-memory store, for the tests that look at
// what the player would see.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.h"
#include "frontend/sdl/SdlApp.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

namespace sdltest {

class RealGameWindow {
public:
    ~RealGameWindow() { Close(); }

    // Opens a window of width × height and boots the game in it; false (with a test failure) when
    // no window opens.
    bool Open(int width, int height) {
        game::Services& s = game::Services::Get();
        s = game::Services{};
        s.store = &store;
        s.settings = &settings;
        world.screen.width = width;
        world.screen.height = height;
        std::string error;
        app = frontend::SdlApp::Create(world, {width, height, false, false}, &error);
        EXPECT_NE(app, nullptr) << error;
        if (!app) return false;
        scenes::Boot(world);
        Frames(10);
        return true;
    }
    void Close() {
        app.reset();
        game::Services::Get() = game::Services{};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->PumpEvents();
            world.Tick(1.0 / 60);
        }
    }

    platform::MemorySettingsStore store;
    platform::AppSettings settings;
    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;
};

}  // namespace sdltest
