/*
 * Finds effects by object name and sends both play and stop through the object's ParticleEmitter
 * when it has one, otherwise straight to the particle system.
 */
#include "game/ui/ParticleManager.h"

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "game/ui/ParticleEmitter.h"

namespace game {

namespace {

engine::ParticleSystem* SystemNamed(const engine::World& world, const std::string& name) {
    engine::GameObject* object = world.Find(name);
    return object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ParticleManager::PlayParticle(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    if (!object) return;
    engine::ParticleSystem* system = object->GetComponent<engine::ParticleSystem>();
    // Recorded before the emitter check, so StopLastParticle covers both kinds; an object without
    // a system clears the previous one.
    current = system;
    if (auto* emitter = object->GetComponent<ParticleEmitter>()) {
        emitter->StartPlay();
        return;
    }
    if (system) system->Play();
}

void ParticleManager::StopParticle(const std::string& name) {
    if (engine::ParticleSystem* system = SystemNamed(world(), name)) Stop(*system);
}

void ParticleManager::StopLastParticle() {
    if (engine::ParticleSystem* system = current.get()) Stop(*system);
    current = nullptr;
}

void ParticleManager::Stop(engine::ParticleSystem& system) {
    // The emitter has to be stopped itself, or its loop would go on adding rows.
    if (auto* emitter = system.GetComponent<ParticleEmitter>()) {
        emitter->StopPlay();
        return;
    }
    system.Stop();
}

}  // namespace game
