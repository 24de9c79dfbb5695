// Plays the scenes' named particle effects (the confetti of a purchase or a claimed reward).
#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

class ParticleManager : public engine::Component {
public:
    // Plays the particle system on the scene object of this name; nothing when there is none.
    void PlayParticle(const std::string& name);
};

}  // namespace game
