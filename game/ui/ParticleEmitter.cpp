/*
 * StartPlay moves the system to DEPTH and starts a coroutine that emits rows until StopPlay stops
 * its handle.
 */
#include "game/ui/ParticleEmitter.h"

#include "engine/GameObject.h"
#include "engine/d2/ParticleSystem.h"

namespace game {

void ParticleEmitter::Awake() {
    if (!system) system = GetComponent<engine::ParticleSystem>();
}

void ParticleEmitter::StartPlay() {
    // Looked up again in case Awake has not run or found nothing.
    if (!system) system = GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* ps = system.get();
    if (!ps) return;
    engine::Transform& t = ps->transform();
    t.localPosition = {t.localPosition.x, t.localPosition.y, DEPTH};
    // Without this, a second start would leave two loops emitting.
    repeating.Stop();
    repeating = StartCoroutine(Repeat());
}

void ParticleEmitter::StopPlay() { repeating.Stop(); }

void ParticleEmitter::Emit() {
    engine::ParticleSystem* ps = system.get();
    if (!ps) return;
    const engine::Vec2 origin = ps->transform().position().xy();
    // The row is not centred: offsets run from -3.75 to 5.
    for (int i = -3; i <= 4; ++i)
        ps->EmitAt(origin + engine::Vec2{static_cast<float>(i) * 1.25f, 0}, {0, -0.5f});
}

engine::Routine ParticleEmitter::Repeat() {
    for (;;) {
        Emit();
        co_await engine::WaitForSeconds(INTERVAL);
    }
}

}  // namespace game
