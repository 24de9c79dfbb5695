// Plays the scenes' named particle effects (the confetti of a purchase or a claimed reward).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleManager : public engine::Component {
public:
    // Plays the particle system on the scene object of this name; nothing when there is none.
    void PlayParticle(const std::string& name);
    // Stops the effect PlayParticle last started, if it still exists.
    void StopLastParticle();

private:
    engine::Ref<engine::ParticleSystem> lastParticle;
};

}  // namespace game
