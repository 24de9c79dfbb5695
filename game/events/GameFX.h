// Ambient effects of the arena's scenery: the object carrying it has effect emitters (particle
// systems) as direct children, each named word + "_" + k. Once a second of game time one of them,
// picked at random, puffs k particles at its own place. Nothing plays while the game is paused.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class GameFX : public engine::Component {
public:
    static constexpr float INTERVAL = 1;  // seconds of game time between puffs

    std::vector<engine::Ref<engine::ParticleSystem>> effects;  // the emitters, in child order

    // The effect number in an emitter's name: the whole number after the first "_", up to the
    // next one; -1 when the name has none.
    static int EffectNumber(const std::string& name);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine PlayFX();
    // One puff of a random emitter; nothing when there is none to play.
    void PlayOne();
};

}  // namespace game
