/*
 * Carries input to the walls in two stages that share deltaPosition. Update turns the first
 * touch's movement into a world-space delta once per frame, and FixedUpdate adds the held keys,
 * passes the sum to the wall manager and clears the delta. Both stages do nothing unless Active
 * agrees, and tracking tells Update whether lastPosition is a usable starting point.
 */
#include "game/core/BarDragScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace game {

bool BarDragScript::Active(const GameManager* gm) const {
    if (!gm || world().activeScene() != "GameScene") return false;
    return !gm->levelLoading && (gm->gameStarted || gm->isTutorial);
}

void BarDragScript::Update() {
    const GameManager* gm = Controller();
    if (!Active(gm)) {
        tracking = false;
        return;
    }
    const engine::Input& input = world().input;
    if (input.touchCount <= 0) return;
    const engine::Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            lastPosition = {};
            tracking = false;
            return;
        // lastPosition and tracking stay as they are, so an untracked finger still needs a Moved
        // frame to set its starting point.
        case engine::TouchPhase::Stationary:
            return;
        case engine::TouchPhase::Moved:
            if (tracking) {
                const engine::Camera* cam = BarScaler::MainCamera(world());
                const GameBarManager* bars = Manager<GameBarManager>();
                const float offset = bars ? bars->offset : 1;

                if (cam) {
                    // Both points go through the current camera, so its position cancels out: a
                    // drag of 2 world units at speed 0.5 and offset 1 gives 1.
                    const engine::Vec3 now = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
                    const engine::Vec3 last = cam->ScreenToWorldPoint({lastPosition.x, lastPosition.y, 0});
                    // The newest movement replaces one not yet applied: one frame's worth per step.
                    deltaPosition = (now - last) * (speed * offset);
                }
            }
            break;
        case engine::TouchPhase::Began:
            break;
    }
    lastPosition = touch.position;
    tracking = true;
}

engine::Vec2 BarDragScript::KeyMovement(engine::Vec2 axis, float seconds, float offset) const {
    const auto clamp = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
    // Each axis is clamped separately, so a diagonal moves both wall pairs at full rate. A full
    // axis over 0.02 s gives 24 * 0.02 * 0.5 = 0.48 / 2 = 0.24 units.
    return engine::Vec2{clamp(axis.x), clamp(axis.y)} * (KEY_SPEED * seconds * speed * offset);
}

void BarDragScript::FixedUpdate() {
    GameManager* gm = Controller();
    if (!Active(gm)) return;
    GameBarManager* bars = Manager<GameBarManager>();
    // Keys move by the step's length, not by frames, so a held key slides as fast at any frame rate.
    const engine::Vec2 keys = KeyMovement(world().input.moveAxis, world().time.fixedDeltaTime, bars ? bars->offset : 1);
    if (bars) bars->Move(engine::Vec2{deltaPosition.x, deltaPosition.y} + keys);
    // Without this, a second fixed step before the next frame would apply the same drag again.
    deltaPosition = {};
}

}  // namespace game
