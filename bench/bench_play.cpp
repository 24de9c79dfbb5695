// What one fixed step of a game in play costs: the real game scene booted headless, a game started,
// the walls loose and a finger sliding them every step; first with one ball, then with two.
// Reports nanoseconds per step and the heap allocations a step makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Physics2D.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/services/Services.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

#include "AllocationCounter.h"

namespace {

// A game in play on a 540 x 960 screen, past the tutorial and the beginner games.
class Play {
public:
    explicit Play(int balls) {
        store.SetInt("playedBefore", 1);
        store.SetInt("gameCount_skip", 0);
        game::Services::Get() = {};
        game::Services::Get().store = &store;
        world.screen.width = 540;
        world.screen.height = 960;
        world.random.Seed(7);
        scenes::Boot(world);
        world.Tick(1.0 / 60);
        gm = game::Controller();
        gm->StartGame();
        world.Tick(1.0 / 60);
        if (balls > 1)
            if (engine::GameObject* second = world.Instantiate("Ball"))
                second->GetComponent<game::BallScript>()->InitGame(false, false);
        // Walls a hair short of full length: loose for the finger, yet closed to the ball, so the
        // game goes on for ever.
        for (game::GameBar* bar : gm->gameBarManager->bars) {
            bar->scaleRate = 0.002f;
            bar->Collide(false);
        }
        for (engine::Component* c : world.FindObjectsOfType<engine::Component>())
            if (c->IsActiveAndEnabled()) components.push_back(c);
        drag = gm->barDragScript;
        world.input.touchCount = 1;
        world.input.firstTouch = {{270, 480}, {}, engine::TouchPhase::Began, 0};
        drag->Update();
    }
    ~Play() { game::Services::Get() = {}; }

    // The finger moves a few pixels back and forth, measured as a frame would, then one fixed step
    // runs every component's FixedUpdate and the physics that applies the moves.
    void Step() {
        for (game::GameBar* bar : gm->gameBarManager->bars) bar->hits = 1;  // no level ends
        const float x = (++step & 8) ? 274 : 266;
        world.input.firstTouch = {{x, 480 + ((step & 4) ? 3.0f : -3.0f)}, {}, engine::TouchPhase::Moved, 0};
        drag->Update();
        // The engine's own fixed step (bodies, FixedUpdate, physics, routines waiting for the step),
        // then the frame's end sweeps finished routines.
        world.FixedStep();
        world.routines().Sweep();
    }

    bool InPlay() const { return gm->gameStarted && !gm->gameOver; }

    platform::MemorySettingsStore store;
    engine::World world;
    game::GameManager* gm = nullptr;
    game::BarDragScript* drag = nullptr;
    std::vector<engine::Component*> components;
    unsigned step = 0;
};

void FixedStep(benchmark::State& state) {
    Play play(static_cast<int>(state.range(0)));
    for (int i = 0; i < 2000; ++i) play.Step();  // past the first hits: the steady state
    const long long before = allocations.load();
    long long steps = 0;
    for (auto _ : state) {
        play.Step();
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocations.load() - before) / static_cast<double>(steps);
    state.counters["balls"] = static_cast<double>(play.gm->balls.size());
    state.counters["components"] = static_cast<double>(play.components.size());
    if (!play.InPlay()) state.SkipWithError("the game ended during the run");
}
BENCHMARK(FixedStep)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

// For comparison: a whole frame of 20 ms (one fixed step plus the frame's updates and layout).
void Frame(benchmark::State& state) {
    Play play(1);
    for (auto _ : state) {
        for (game::GameBar* bar : play.gm->gameBarManager->bars) bar->hits = 1;
        play.world.Tick(0.02);
    }
    if (!play.InPlay()) state.SkipWithError("the game ended during the run");
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

// A second of game time in play, headless: sixty frames of 1/60 s, nothing drawn. Its inverse is
// how many game seconds a headless run simulates per wall second.
void HeadlessPlaySecond(benchmark::State& state) {
    Play play(1);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            for (game::GameBar* bar : play.gm->gameBarManager->bars) bar->hits = 1;
            play.world.Tick(1.0 / 60);
        }
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (!play.InPlay()) state.SkipWithError("the game ended during the run");
}
BENCHMARK(HeadlessPlaySecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
