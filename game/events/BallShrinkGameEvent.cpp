#include "game/events/BallShrinkGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/BallScript.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/GameEventManager.h"
#include "game/ui/SoundManager.h"

namespace game {

void BallShrinkGameEvent::Apply(engine::Vec3 scale, float radius) {
    BallScript* b = ball.get();
    if (!b) return;
    b->transform().localScale = scale;
    b->radius = radius;
}

void BallShrinkGameEvent::Execute() {
    time = GetTime(5, 10);
    // A grow still under way from the last shrink lands at its end first, so the size saved now
    // is the ball's real size and not a half-grown one.
    if (growing) {
        growing.Stop();
        Apply(originalScale, originalRadius);
    }
    GameManager* gm = Controller();
    ball = nullptr;
    if (gm)
        for (const engine::Ref<BallScript>& b : gm->balls)
            if (b) {
                ball = b;
                break;
            }
    BallScript* b = ball.get();
    if (!b) return;
    originalScale = b->transform().localScale;
    originalRadius = b->radius;
    shrinking = StartCoroutine(Shrink());
    Sound().PlayShrinkSound();
}

void BallShrinkGameEvent::Finish() {
    shrinking.Stop();
    BallScript* b = ball.get();
    if (!b) return;
    const GameEventManager* manager = Manager<GameEventManager>();
    if (manager && manager->CuttingShort()) {
        Apply(originalScale, originalRadius);
        return;
    }
    growing = StartCoroutine(Grow(b->transform().localScale, b->radius));
    Sound().PlayGrowSound();
}

engine::Routine BallShrinkGameEvent::Shrink() {
    // The factor is taken before the time moves on, so the last one applied is that of the step
    // before the second is up: the ball ends a touch above half its size.
    for (float t = 0;;) {
        const float f = engine::mathf::Lerp(1, SMALLEST, t);
        t += world().time.fixedDeltaTime;
        if (!ball) co_return;
        Apply(originalScale * f, originalRadius * f);
        if (t >= 1) co_return;
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Routine BallShrinkGameEvent::Grow(engine::Vec3 fromScale, float fromRadius) {
    for (float t = 0;;) {
        t += world().time.fixedDeltaTime;
        if (!ball) co_return;
        const float k = engine::mathf::Clamp01(t);
        Apply(engine::Vec3::Lerp(fromScale, originalScale, k),
              engine::mathf::Lerp(fromRadius, originalRadius, k));
        if (t >= 1) co_return;
        co_await engine::WaitForFixedUpdate{};
    }
}

}  // namespace game
