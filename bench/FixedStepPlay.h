// A game in play stepped one fixed step at a time, for the benchmark of a fixed step and the test
// that checks what it steps: the real game scene booted headless, a game started with its events
// switched off, the walls loose and a finger sliding them every step, with one ball or two.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/GameEventManager.h"
#include "game/services/Services.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

namespace benchplay {

// A game in play on a 540 x 960 screen, past the tutorial and the beginner games.
class FixedStepPlay {
public:
    explicit FixedStepPlay(int balls) {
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
        gm->gameEventManager->SetEnabled(false);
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
    ~FixedStepPlay() { game::Services::Get() = {}; }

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
    int Balls() const {
        int n = 0;
        for (const auto& ball : gm->balls) n += ball ? 1 : 0;
        return n;
    }

    platform::MemorySettingsStore store;
    engine::World world;
    game::GameManager* gm = nullptr;
    game::BarDragScript* drag = nullptr;
    std::vector<engine::Component*> components;
    unsigned step = 0;
};

}  // namespace benchplay
