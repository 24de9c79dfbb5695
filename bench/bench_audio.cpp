// Opening and closing the game's sound device (both sit on the way into and out of the game)
// against a bare SDL program opening the same device with the same format and buffer and a
// callback that only writes silence; and the cost of mixing one device buffer with every effect
// voice busy over streamed music. Each open and close runs in a fresh child process of its own:
// the child opens, lets the device play two buffers, closes, ten times, and reports the median
// open and the median close: until the game's destructor returns (it hands SDL's slow close to a
// thread of its own) and until the device is gone. Silent (SDL's dummy driver) unless
// SDL_AUDIODRIVER says otherwise.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/TimesReporter.h"
#include "frontend/sdl/AudioMixer.h"
#include "frontend/sdl/SdlAudio.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CYCLES = 10;

double Micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Waits (a second at most) until `played()` says the device has run.
bool AwaitPlay(const std::function<bool()>& played) {
    const auto giveUp = Clock::now() + std::chrono::seconds(1);
    while (!played() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return played();
}

// ---------------------------------------------------------------- child jobs

// A device opened by one side: whether it has played two buffers yet, and how it closes.
struct Opened {
    std::function<bool()> played;
    std::function<void()> close;
};

// Opens with `open` (nullopt: it failed), lets the device play, closes, CYCLES times; reports
// the median open, close (until the call returns) and close until the device is gone, and the
// first open in the process (the one a start pays), in microseconds.
int Cycles(const std::function<std::optional<Opened>()>& open) {
    std::vector<double> opens, closes, gone;
    for (int i = 0; i < CYCLES; ++i) {
        const auto t0 = Clock::now();
        const std::optional<Opened> device = open();
        const auto t1 = Clock::now();
        if (!device) return 1;
        if (!AwaitPlay(device->played)) return 1;
        const auto t2 = Clock::now();
        device->close();
        const auto t3 = Clock::now();
        // A device closing in the background is gone before the next open, which is timed fresh.
        frontend::SdlAudio::FinishClosing();
        const auto t4 = Clock::now();
        opens.push_back(Micros(t0, t1));
        closes.push_back(Micros(t2, t3));
        gone.push_back(Micros(t2, t4));
    }
    benchchild::Signal();
    benchchild::Report(std::to_string(Median(opens)) + " " + std::to_string(Median(closes)) + " " +
                       std::to_string(Median(gone)) + " " + std::to_string(opens.front()));
    return 0;
}

int GameCycles() {
    std::shared_ptr<frontend::SdlAudio> audio;
    return Cycles([&]() -> std::optional<Opened> {
        std::string error;
        audio = frontend::SdlAudio::Open(&error);
        if (!audio) return std::fprintf(stderr, "bench_audio: %s\n", error.c_str()), std::nullopt;
        const uint64_t twoBuffers = 2 * static_cast<uint64_t>(audio->bufferFrames());
        return Opened{[&audio, twoBuffers] { return audio->FramesMixed() >= twoBuffers; },
                      [&audio] { audio.reset(); }};
    });
}

// The bare program: the game's format, at `frames` a buffer.
int BareCycles(int frames) {
    std::atomic<int> calls{0};
    return Cycles([&]() -> std::optional<Opened> {
        calls = 0;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
        SDL_AudioSpec want{}, got{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(frames);
        want.userdata = &calls;
        want.callback = [](void* counter, Uint8* stream, int length) {
            std::memset(stream, 0, static_cast<size_t>(length));
            ++*static_cast<std::atomic<int>*>(counter);
        };
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (device == 0) return std::nullopt;
        SDL_PauseAudioDevice(device, 0);
        return Opened{[&calls] { return calls >= 2; },
                      [device] {
                          SDL_CloseAudioDevice(device);
                          SDL_QuitSubSystem(SDL_INIT_AUDIO);
                      }};
    });
}

int RunChild(const std::string& job) {
    if (job == "game") return GameCycles();
    if (job.rfind("bare-", 0) == 0) return BareCycles(std::atoi(job.c_str() + 5));
    return 2;
}

// ---------------------------------------------------------------- benchmarks

// Each iteration is one fresh child; `which` picks its median open (0), close (1), close until
// the device is gone (2) or its first open (3).
void ChildCycles(benchmark::State& state, const std::string& job, int which) {
    for (auto _ : state) {
        const benchchild::Outcome o = benchchild::Run(job);
        double f[4] = {0, 0, 0, 0};
        if (!o.ok || std::sscanf(o.report.c_str(), "%lf %lf %lf %lf", &f[0], &f[1], &f[2], &f[3]) != 4)
            return state.SkipWithError("the child run failed");
        state.SetIterationTime(f[which] / 1e6);
    }
}

std::string BareJob(const benchmark::State& state) { return "bare-" + std::to_string(state.range(0)); }

void BM_GameAudioOpen(benchmark::State& state) { ChildCycles(state, "game", 0); }
void BM_GameAudioFirstOpen(benchmark::State& state) { ChildCycles(state, "game", 3); }
void BM_GameAudioClose(benchmark::State& state) { ChildCycles(state, "game", 1); }
void BM_GameAudioCloseUntilGone(benchmark::State& state) { ChildCycles(state, "game", 2); }
void BM_BareSdlAudioOpen(benchmark::State& state) { ChildCycles(state, BareJob(state), 0); }
void BM_BareSdlAudioFirstOpen(benchmark::State& state) { ChildCycles(state, BareJob(state), 3); }
void BM_BareSdlAudioClose(benchmark::State& state) { ChildCycles(state, BareJob(state), 1); }
void BM_BareSdlAudioCloseByBuffer(benchmark::State& state) { ChildCycles(state, BareJob(state), 1); }

// One device buffer mixed with every voice busy over music: the audio thread's work per callback.
void BM_MixBufferAllVoices(benchmark::State& state) {
    constexpr size_t FRAMES = frontend::SdlAudio::BUFFER_FRAMES;
    std::vector<int16_t> effect(44100 * 2 * 10), music(FRAMES * 2), out(FRAMES * 2);
    for (size_t i = 0; i < effect.size(); ++i) effect[i] = static_cast<int16_t>(i * 37 % 20000 - 10000);
    for (size_t i = 0; i < music.size(); ++i) music[i] = static_cast<int16_t>(i * 11 % 16000 - 8000);
    frontend::AudioMixer mixer;
    auto fill = [&] {
        for (int v = 0; v < frontend::AudioMixer::VOICES; ++v)
            mixer.Play(effect.data(), effect.size() / 2, 0.7f);
    };
    fill();
    for (auto _ : state) {
        mixer.Mix(out.data(), FRAMES, music.data(), 0.8f);
        benchmark::DoNotOptimize(out.data());
        if (mixer.BusyVoices() == 0) fill();
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}

BENCHMARK(BM_MixBufferAllVoices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameAudioFirstOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlAudioFirstOpen)
    ->Arg(frontend::SdlAudio::BUFFER_FRAMES)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameAudioOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameAudioClose)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameAudioCloseUntilGone)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlAudioOpen)
    ->Arg(frontend::SdlAudio::BUFFER_FRAMES)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlAudioClose)
    ->Arg(frontend::SdlAudio::BUFFER_FRAMES)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// SDL's own close at other buffer lengths: it waits out the buffer being played and then about two
// more, however little the program does.
BENCHMARK(BM_BareSdlAudioCloseByBuffer)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(2048)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchchild::UseOffscreenDefaults();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchchild::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;  // in each benchmark's own unit: milliseconds here
    const double open = t["BM_GameAudioOpen"], bareOpen = t["BM_BareSdlAudioOpen"];
    const double close = t["BM_GameAudioClose"], gone = t["BM_GameAudioCloseUntilGone"];
    const double bareClose = t["BM_BareSdlAudioClose"];
    const double first = t["BM_GameAudioFirstOpen"], bareFirst = t["BM_BareSdlAudioFirstOpen"];
    if (first > 0 && bareFirst > 0)
        std::printf("first open in a process: game %.3f ms, bare SDL %.3f ms\n", first, bareFirst);
    if (open > 0 && bareOpen > 0)
        std::printf("open: game / bare SDL at the game's buffer: %.2f\n", open / bareOpen);
    if (close > 0 && bareClose > 0)
        std::printf(
            "close: the game goes on after %.3f ms (goal: under 5), its device is gone after %.1f ms; "
            "bare SDL %.1f ms\n",
            close, gone, bareClose);
    benchmark::Shutdown();
    return 0;
}
