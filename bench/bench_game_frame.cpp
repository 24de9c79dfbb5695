// What a frame of the real game costs in the SDL front end, off-screen on the software renderer at
// 540 x 960: the main menu and a game in play, each as the frame's logic alone (World::Tick with
// nothing drawn) and as its drawing alone (SdlRenderer::Draw), with the heap allocations each makes.
// The goal for a drawn frame: under 16 ms, so 60 frames a second without a GPU.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/ChildRun.h"
#include "bench/TimesReporter.h"
#include "engine/World.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/SdlRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/services/Services.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

#include "AllocationCounter.h"

namespace {

// The game booted in an off-screen window, past the tutorial, on the menu or in play.
class Game {
public:
    explicit Game(bool play) {
        store.SetInt("playedBefore", 1);
        store.SetInt("gameCount_skip", 0);
        game::Services::Get() = {};
        game::Services::Get().store = &store;
        std::string error;
        frontend::SdlOptions options;
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        app = frontend::SdlApp::Create(world, options, &error);
        if (!app) return;
        world.random.Seed(7);
        scenes::Boot(world);
        Frames(60);
        if (play) {
            game::Controller()->StartGame();
            Frames(180);  // the countdown is over and the ball is flying
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->PumpEvents();
            world.Tick(1.0 / 60);
        }
    }

    platform::MemorySettingsStore store;
    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;
};

Game& Shared(bool play) {
    static std::unique_ptr<Game> game;
    static bool playing = false;
    if (!game || playing != play) {
        game.reset();
        game = std::make_unique<Game>(play);
        playing = play;
    }
    return *game;
}

void Draw(benchmark::State& state, bool play) {
    Game& g = Shared(play);
    if (!g.app) return state.SkipWithError("no window");
    g.app->renderer().Draw(g.world);  // textures and labels are made
    const long long before = allocations.load();
    for (auto _ : state) g.app->renderer().Draw(g.world);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = g.app->renderer().drawCalls();
}

void Logic(benchmark::State& state, bool play) {
    Game& g = Shared(play);
    if (!g.app) return state.SkipWithError("no window");
    g.world.SetDrawer(nullptr);
    g.world.Tick(1.0 / 60);
    const long long before = allocations.load();
    for (auto _ : state) g.world.Tick(1.0 / 60);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    g.world.SetDrawer(&g.app->renderer());
}

void BM_MenuFrameDraw(benchmark::State& state) { Draw(state, false); }
void BM_MenuFrameLogic(benchmark::State& state) { Logic(state, false); }
void BM_PlayFrameDraw(benchmark::State& state) { Draw(state, true); }
void BM_PlayFrameLogic(benchmark::State& state) { Logic(state, true); }

BENCHMARK(BM_MenuFrameDraw)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_MenuFrameLogic)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PlayFrameDraw)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlayFrameLogic)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchchild::UseOffscreenDefaults();
    benchmark::Initialize(&argc, argv);
    benchchild::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
