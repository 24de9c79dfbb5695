// Start-up of the real game against bare SDL, both as fresh processes, off-screen on the software
// renderer at 540 x 960: from spawning to exit of `quorvane --screenshot FILE --frames 1` (boot, one
// frame, the PNG written), and a bare SDL program doing the same outside work: a window and renderer,
// the game's two fonts opened and a label drawn, one frame presented, read back and written as a
// PNG through the game's own writer. Also from spawning until the first frame is on screen (each
// writes a byte to the benchmark's pipe right after presenting it), and each one's peak memory. The game runs as a new player
// (a fresh data folder each time) and as a returning one (the same folder again). The goals: within 1.5 times, and 2 times for memory.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/TimesReporter.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/TextCache.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

// A folder for the runs' screenshots and data, removed at the end.
const fs::path& Scratch() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return dir;
}

// The game binary: QV_BINARY, else quorvane beside the bench folder.
std::string GameBinary() {
    if (const char* b = std::getenv("QV_BINARY"); b && *b) return b;
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "quorvane").string();
}

int Bare(const std::string& png) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer || TTF_Init() != 0) return 1;
    TTF_Font* regular = TTF_OpenFont(frontend::TextCache::kRegularFont, 48);
    TTF_Font* bold = TTF_OpenFont(frontend::TextCache::kBoldFont, 96);
    if (!regular || !bold) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(bold, "QUORVANE", SDL_Color{255, 255, 255, 255});
    SDL_Texture* label = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 11, 16, 38, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{(kWidth - text->w) / 2, 200, text->w, text->h};
    SDL_RenderCopy(renderer, label, nullptr, &at);
    SDL_RenderPresent(renderer);
    benchchild::Signal();  // the first frame is on screen, as the game signals its own
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    // The game's own PNG writer, with its settings: the same encoding work on both sides.
    const bool saved = frontend::WritePng(png, static_cast<const uint8_t*>(shot->pixels), kWidth, kHeight, shot->pitch,
                                          nullptr);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(text);
    SDL_DestroyTexture(label);
    TTF_CloseFont(regular);
    TTF_CloseFont(bold);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return saved ? 0 : 1;
}

// Which moment of a run is timed: the first frame on screen, or the end of the process.
enum class Until { FirstFrame, Exit };

void Measure(benchmark::State& state, Until until, const std::function<benchchild::Outcome(int)>& run) {
    std::vector<double> peaks;
    int n = 0;
    for (auto _ : state) {
        const benchchild::Outcome o = run(n++);
        if (!o.ok) return state.SkipWithError("the run failed");
        state.SetIterationTime(until == Until::Exit ? o.secondsToExit : o.secondsToSignal);
        peaks.push_back(o.peakMiB);
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["peak_MiB"] = peaks.empty() ? 0 : peaks[peaks.size() / 2];
}

benchchild::Outcome BareRun(int) { return benchchild::Run("bare"); }

// A new player: a data folder of its own each time.
benchchild::Outcome NewPlayer(int n) {
    const fs::path data = Scratch() / ("new-" + std::to_string(n));
    return benchchild::RunProgram({GameBinary(), "--screenshot", (Scratch() / "game.png").string(), "--frames", "1",
                                   "--data-dir", data.string()});
}

// A returning player: the same folder every time.
benchchild::Outcome ReturningPlayer(int) {
    return benchchild::RunProgram({GameBinary(), "--screenshot", (Scratch() / "game.png").string(), "--frames", "1",
                                   "--data-dir", (Scratch() / "returning").string()});
}

void BM_BareSdlStartup(benchmark::State& state) { Measure(state, Until::Exit, BareRun); }
void BM_GameStartupNewPlayer(benchmark::State& state) { Measure(state, Until::Exit, NewPlayer); }
void BM_GameStartupReturningPlayer(benchmark::State& state) { Measure(state, Until::Exit, ReturningPlayer); }
void BM_BareSdlFirstFrame(benchmark::State& state) { Measure(state, Until::FirstFrame, BareRun); }
void BM_GameFirstFrameNewPlayer(benchmark::State& state) { Measure(state, Until::FirstFrame, NewPlayer); }
void BM_GameFirstFrameReturningPlayer(benchmark::State& state) { Measure(state, Until::FirstFrame, ReturningPlayer); }

BENCHMARK(BM_BareSdlStartup)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartupNewPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartupReturningPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstFrameNewPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstFrameReturningPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchchild::UseOffscreenDefaults();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Bare((Scratch() / "bare.png").string());
    benchmark::Initialize(&argc, argv);
    benchchild::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct {
        const char* game;
        const char* bare;
    } pairs[] = {{"BM_GameStartupNewPlayer", "BM_BareSdlStartup"},
                 {"BM_GameStartupReturningPlayer", "BM_BareSdlStartup"},
                 {"BM_GameFirstFrameNewPlayer", "BM_BareSdlFirstFrame"},
                 {"BM_GameFirstFrameReturningPlayer", "BM_BareSdlFirstFrame"}};
    for (const auto& [game, bare] : pairs)
        if (reporter.times[bare] > 0 && reporter.times[game] > 0)
            std::printf("%s / bare SDL: %.2f (goal: within 1.5)\n", game, reporter.times[game] / reporter.times[bare]);
    benchmark::Shutdown();
    std::error_code ec;
    if (Scratch() != "/tmp") fs::remove_all(Scratch(), ec);
    return 0;
}
