// What a frame of the real game costs, off-screen on the software renderer. Its drawing
// (SdlRenderer::Draw) on the main menu and in play, at 540 x 960 and at 1080 x 1920, with the world
// ticking between two draws (untimed), so every draw has a frame of motion to show; and its logic
// (World::Tick with nothing drawn) on the menu and in play, with the heap allocations a frame makes
// (in play also those of a frame of plain play: hits, drags and touches, no level or event change).
// Play is the bot's finger keeping a ball in play: only frames with a ball flying are timed.
// The goals: a drawn frame at 1080 x 1920 under 4 ms, a frame of logic allocating nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench/ChildRun.h"
#include "bench/PlaySession.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/SdlRenderer.h"

#include "AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game in an off-screen window of `width` x `height`, on the menu or in play.
struct Window {
    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;
    std::optional<benchplay::PlaySession> session;

    Window(int width, int height, benchplay::PlaySession::Start start) {
        frontend::SdlOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.audio = false;
        std::string error;
        app = frontend::SdlApp::Create(world, options, &error);
        if (!app) return;
        world.SetDrawer(nullptr);  // only the timed draws draw
        session.emplace(world, start);
    }
    ~Window() {
        session.reset();
        app.reset();
    }
    // One frame of the world, nothing drawn: the menu by itself, play through the bot's finger.
    void Tick() {
        app->PumpEvents();
        session->ToPlay();
        session->Frame();
    }
};

void Draw(benchmark::State& state, benchplay::PlaySession::Start start) {
    Window w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), start);
    if (!w.app) return state.SkipWithError("no window");
    if (!w.session->ToPlay()) return state.SkipWithError("no ball in play");
    for (int i = 0; i < 60; ++i) w.Tick();
    frontend::SdlRenderer& renderer = w.app->renderer();
    renderer.Draw(w.world);  // textures and labels are made
    const long long before = allocations.load();
    for (auto _ : state) {
        w.Tick();
        const auto from = Clock::now();
        renderer.Draw(w.world);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - from).count());
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = renderer.drawCalls();
}

// A frame of logic, headless at 540 x 960: on the menu left to itself (its ball bounces, its stars
// twinkle), or in play with the bot's finger, timed only while a ball flies (a lost game is
// replayed untimed). Counters: allocations a timed frame, and for play the share of frames timed.
void Logic(benchmark::State& state, benchplay::PlaySession::Start start) {
    engine::World world;
    world.screen.width = 540;
    world.screen.height = 960;
    benchplay::PlaySession session(world, start);
    if (!session.ToPlay()) return state.SkipWithError("no ball in play");
    for (int i = 0; i < 600; ++i) {  // past the first hits and effects: particle buffers are made
        session.ToPlay();
        session.Frame();
    }
    long long counted = 0, timed = 0, plainCounted = 0, plain = 0;
    const long long framesBefore = world.time.frameCount;
    for (auto _ : state) {
        if (!session.ToPlay()) return state.SkipWithError("the bot could not get back to play");
        const benchplay::PlaySession::Course course = session.Now();
        const long long before = allocations.load();
        const auto from = Clock::now();
        session.Frame();
        const auto to = Clock::now();
        const long long made = allocations.load() - before;
        counted += made;
        ++timed;
        if (benchplay::PlaySession::Plain(course, session.Now())) {
            plainCounted += made;
            ++plain;
        }
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
    }
    state.counters["allocs_per_frame"] = timed ? static_cast<double>(counted) / static_cast<double>(timed) : 0;
    // Frames of hits, drags and touches alone: no level ended, no event box or event came or went.
    state.counters["allocs_per_plain_frame"] = plain ? static_cast<double>(plainCounted) / static_cast<double>(plain) : 0;
    state.counters["timed_share"] =
        static_cast<double>(timed) / static_cast<double>(std::max(1LL, world.time.frameCount - framesBefore));
}

using Start = benchplay::PlaySession::Start;
void BM_MenuFrameDraw(benchmark::State& state) { Draw(state, Start::Menu); }
void BM_PlayFrameDraw(benchmark::State& state) { Draw(state, Start::Play); }
void BM_MenuFrameLogic(benchmark::State& state) { Logic(state, Start::Menu); }
void BM_PlayFrameLogic(benchmark::State& state) { Logic(state, Start::Play); }

BENCHMARK(BM_MenuFrameDraw)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlayFrameDraw)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_MenuFrameLogic)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PlayFrameLogic)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchchild::UseOffscreenDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
