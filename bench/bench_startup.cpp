// Time from starting the program to its first presented frame, and its peak memory: the SDL
// front end (window, renderer, fonts, audio, one frame of a world with a camera and a label; and
// the same with the demo scene) against a bare SDL program that opens a window and presents once
// (the goal: within 1.5 times). Each run is a fresh child process.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "bench/ChildRun.h"
#include "bench/TimesReporter.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/DemoScene.h"
#include "frontend/sdl/SdlApp.h"

namespace {

int Bare() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 11, 16, 38, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    benchchild::Signal();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

void Label(engine::World& world) {
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& rt = world.CreateObject("Title", &canvas).AddComponent<engine::RectTransform>();
    rt.sizeDelta = {900, 120};
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.text = "QUORVANE";
    text.fontSize = 96;
    text.bold = true;
}

int FrontEnd(bool demo) {
    engine::World world;
    std::string error;
    auto app = frontend::SdlApp::Create(world, {}, &error);
    if (!app) return 1;
    if (demo)
        frontend::BuildDemoScene(world);
    else
        Label(world);
    app->PumpEvents();
    world.Tick(1.0 / 60);  // draws and presents
    benchchild::Signal();
    return 0;
}

void Startup(benchmark::State& state, const char* job) {
    benchchild::Outcome last;
    double peak = 0;
    for (auto _ : state) {
        last = benchchild::Run(job);
        if (!last.ok) return state.SkipWithError("the child run failed");
        state.SetIterationTime(last.secondsToSignal);
        peak = std::max(peak, last.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}
void BM_BareSdlWindowStartup(benchmark::State& state) { Startup(state, "bare"); }
void BM_FrontEndStartup(benchmark::State& state) { Startup(state, "front"); }
void BM_FrontEndDemoSceneStartup(benchmark::State& state) { Startup(state, "demo"); }

BENCHMARK(BM_BareSdlWindowStartup)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontEndStartup)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontEndDemoSceneStartup)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchchild::UseOffscreenDefaults();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        const std::string job = argv[2];
        return job == "bare" ? Bare() : FrontEnd(job == "demo");
    }
    benchmark::Initialize(&argc, argv);
    benchchild::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.times["BM_BareSdlWindowStartup"], front = reporter.times["BM_FrontEndStartup"];
    if (bare > 0 && front > 0) std::printf("first frame, front end / bare SDL window: %.2f (goal: within 1.5)\n", front / bare);
    benchmark::Shutdown();
    return 0;
}
