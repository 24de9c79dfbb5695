#include "game/ui/ParticleManager.h"

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"

namespace game {

void ParticleManager::PlayParticle(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    if (auto* particles = object ? object->GetComponent<engine::ParticleSystem>() : nullptr) particles->Play();
}

}  // namespace game
