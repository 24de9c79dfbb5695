#include "game/ui/ParticleManager.h"

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"

namespace game {

void ParticleManager::PlayParticle(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    auto* particles = object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!particles) return;
    particles->Play();
    lastParticle = particles;
}

void ParticleManager::StopLastParticle() {
    if (engine::ParticleSystem* particles = lastParticle.get()) particles->Stop();
    lastParticle = nullptr;
}

}  // namespace game
