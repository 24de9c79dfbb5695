// Plays and stops the scenes' named particle effects (the confetti of a purchase or a claimed
// reward, an event's rain); an effect with a ParticleEmitter is run by the emitter. The last one
// played can be stopped without its name, which is how an event ends its effect.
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
    engine::Ref<engine::ParticleSystem> current;  // the particle system played last

    // Plays the effect on the scene object of this name; nothing when there is none.
    void PlayParticle(const std::string& name);
    // Stops the named effect's emission; the particles already out live on.
    void StopParticle(const std::string& name);
    // Stops the effect played last, and forgets it.
    void StopLastParticle();

private:
    static void Stop(engine::ParticleSystem& system);
};

}  // namespace game
