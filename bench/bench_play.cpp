// What one fixed step of a game in play costs: the real game scene booted headless, a game started,
// its events switched off (an event could add a ball or end the game's flow), the walls loose and
// a finger sliding them every step; first with one ball, then with two. Reports nanoseconds per
// step, the heap allocations a step makes and the balls in play (so one ball is seen to be one).
#include <benchmark/benchmark.h>

#include "bench/FixedStepPlay.h"

#include "AllocationCounter.h"

namespace {

void FixedStep(benchmark::State& state) {
    benchplay::FixedStepPlay play(static_cast<int>(state.range(0)));
    for (int i = 0; i < 2000; ++i) play.Step();  // past the first hits: the steady state
    const long long before = allocations.load();
    long long steps = 0;
    for (auto _ : state) {
        play.Step();
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocations.load() - before) / static_cast<double>(steps);
    state.counters["balls"] = play.Balls();
    state.counters["components"] = static_cast<double>(play.components.size());
    if (!play.InPlay()) state.SkipWithError("the game ended during the run");
}
BENCHMARK(FixedStep)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

// For comparison: a whole frame of 20 ms (one fixed step plus the frame's updates and layout).
void Frame(benchmark::State& state) {
    benchplay::FixedStepPlay play(1);
    for (auto _ : state) {
        for (game::GameBar* bar : play.gm->gameBarManager->bars) bar->hits = 1;
        play.world.Tick(0.02);
    }
    if (!play.InPlay()) state.SkipWithError("the game ended during the run");
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
