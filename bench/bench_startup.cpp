// Start-up and memory of the real game against a bare SDL program (bench/bare/bare_window, which
// links nothing of the game), each a fresh process, off-screen on the software renderer at
// 540 x 960:
// - from spawning to exit of `quorvane --screenshot FILE --frames 3` (boot, the quick first frame
//   of the backdrop and the title, the whole menu, one more frame kept and written as the PNG:
//   the menu's frame is not slowed by reading it back, as no player's is) against the bare program doing
//   the same outside work (a window and renderer, the game's two fonts, a label drawn, one frame
//   presented, read back and written as a PNG through the game's own writer);
// - from spawning until the first frame is on screen, and until the first frame of the whole menu
//   (each writes a byte to the benchmark's pipe right after presenting it), both against the bare
//   program's first frame;
// - the peak memory of a real session, `--screenshot --frames 900 --autoplay`: fifteen seconds of
//   game time in which the menu shows, the time server is asked over https as by a player
//   offline (the lookup of time.invalid failing and tried again every half second, so no server
//   is reached and no certificate authority read) and the bot plays a game, against the bare
//   program's peak. A player's session takes no screenshot, so both tell their peak on
//   the pipe ("peak_kib=N") before reading their last frame back for the PNG (counter
//   "before_shot_MiB"); "peak_MiB" is the whole run's, the screenshot's copy of the frame and its
//   encoding included.
// The game runs as a new player (a fresh data folder each time) and as a returning one (the same
// folder again). The runs are interleaved, one of each kind per round, so a load that comes and
// goes on the machine weighs on every kind alike; each benchmark then reports its kind's runs.
// The goals: the first frame within 1.5 times the bare one, the whole menu within 2 times, the
// exit within 1.5 times, memory within 2 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/ChildRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROUNDS = 15;

// A folder for the runs' screenshots and data, made by the parent only and removed at its end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

// A program beside the bench folder: QV_BINARY for the game, else build/quorvane; bench/<name>.
fs::path BuildDir() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}
std::string GameBinary() {
    if (const char* b = std::getenv("QV_BINARY"); b && *b) return b;
    return (BuildDir() / "quorvane").string();
}
std::string BareBinary() { return (BuildDir() / "bench" / "bare_window").string(); }

// Every kind of run, by the name of the benchmark that reports it.
std::map<std::string, std::vector<benchchild::Outcome>>& Runs() {
    static std::map<std::string, std::vector<benchchild::Outcome>> runs;
    return runs;
}

void MeasureAll(const fs::path& dir) {
    const std::string shot = (dir / "game.png").string(), time = "time_server=https://time.invalid/";
    for (int round = 0; round < ROUNDS; ++round) {
        Runs()["bare"].push_back(benchchild::RunProgram({BareBinary(), "start", (dir / "bare.png").string()}));
        const fs::path fresh = dir / ("new-" + std::to_string(round));
        Runs()["new"].push_back(benchchild::RunProgram(
            {GameBinary(), "--screenshot", shot, "--frames", "3", "--data-dir", fresh.string(), "--set", time}, 2));
        Runs()["returning"].push_back(benchchild::RunProgram({GameBinary(), "--screenshot", shot, "--frames", "3",
                                                              "--data-dir", (dir / "returning").string(), "--set",
                                                              time},
                                                             2));
        std::error_code ec;
        fs::remove_all(fresh, ec);
        if (round % 3 == 0)  // fewer of these: each plays fifteen seconds of game time
            Runs()["session"].push_back(benchchild::RunProgram(
                {GameBinary(), "--screenshot", shot, "--frames", "900", "--autoplay", "--seed", "7", "--data-dir",
                 (dir / "session").string(), "--set", time}));
    }
}

// Which moment of a run a benchmark reports.
enum class Until { FirstFrame,
                   Menu,
                   Exit };

double Seconds(const benchchild::Outcome& o, Until until) {
    switch (until) {
        case Until::FirstFrame: return o.secondsToSignal;
        case Until::Menu: return o.secondsToSecondSignal;
        case Until::Exit: return o.secondsToExit;
    }
    return 0;
}

// The peak a run told before its screenshot (its "peak_kib=N" line), else the whole run's.
double PeakBeforeShotMiB(const benchchild::Outcome& o) {
    const size_t at = o.report.find("peak_kib=");
    if (at == std::string::npos) return o.peakMiB;
    return std::strtod(o.report.c_str() + at + 9, nullptr) / 1024.0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Reports the runs of `kind` at `until`; with a baseline kind, also the median of the ratios of
// each run to the bare run of its own round (counter "ratio"): a ratio taken pair by pair.
void Report(benchmark::State& state, const char* kind, Until until, Until bareUntil = Until::Exit) {
    const std::vector<benchchild::Outcome>& runs = Runs()[kind];
    const std::vector<benchchild::Outcome>& bare = Runs()["bare"];
    std::vector<double> peaks, beforeShot, ratios;
    size_t n = 0;
    for (auto _ : state) {
        const size_t i = n++ % runs.size();
        const benchchild::Outcome& o = runs[i];
        if (!o.ok) return state.SkipWithError("the run failed");
        state.SetIterationTime(Seconds(o, until));
        peaks.push_back(o.peakMiB);
        beforeShot.push_back(PeakBeforeShotMiB(o));
        if (std::string(kind) != "bare" && i < bare.size() && bare[i].ok && Seconds(bare[i], bareUntil) > 0)
            ratios.push_back(Seconds(o, until) / Seconds(bare[i], bareUntil));
    }
    state.counters["peak_MiB"] = Median(peaks);
    state.counters["before_shot_MiB"] = Median(beforeShot);
    if (!ratios.empty()) state.counters["ratio"] = Median(ratios);
}

void BM_BareSdlStartup(benchmark::State& s) { Report(s, "bare", Until::Exit); }
void BM_GameStartupNewPlayer(benchmark::State& s) { Report(s, "new", Until::Exit); }
void BM_GameStartupReturningPlayer(benchmark::State& s) { Report(s, "returning", Until::Exit); }
void BM_BareSdlFirstFrame(benchmark::State& s) { Report(s, "bare", Until::FirstFrame); }
void BM_GameFirstFrameNewPlayer(benchmark::State& s) { Report(s, "new", Until::FirstFrame, Until::FirstFrame); }
void BM_GameFirstFrameReturningPlayer(benchmark::State& s) {
    Report(s, "returning", Until::FirstFrame, Until::FirstFrame);
}
void BM_GameMenuNewPlayer(benchmark::State& s) { Report(s, "new", Until::Menu, Until::FirstFrame); }
void BM_GameMenuReturningPlayer(benchmark::State& s) { Report(s, "returning", Until::Menu, Until::FirstFrame); }
void BM_GameSession(benchmark::State& s) { Report(s, "session", Until::Exit); }

BENCHMARK(BM_BareSdlStartup)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartupNewPlayer)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartupReturningPlayer)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstFrameNewPlayer)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstFrameReturningPlayer)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameMenuNewPlayer)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameMenuReturningPlayer)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSession)->UseManualTime()->Iterations((ROUNDS + 2) / 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchchild::UseOffscreenDefaults();
    benchmark::Initialize(&argc, argv);
    {
        Scratch scratch;
        if (scratch.path.empty()) {
            std::fprintf(stderr, "bench_startup: no temporary folder\n");
            return 1;
        }
        MeasureAll(scratch.path);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
