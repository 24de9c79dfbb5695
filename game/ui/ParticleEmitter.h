// Runs a particle system as a curtain: eight particles in a row, spaced 1.25 units apart, drifting
// down, again every quarter of a second until stopped (an event's rain).
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleEmitter : public engine::Component {
public:
    static constexpr float INTERVAL = 0.25f;  // game seconds between two rows
    static constexpr float DEPTH = 500;       // the system's z while it plays: behind everything

    engine::Ref<engine::ParticleSystem> system;  // this object's particle system when unset

    // Emits a row now and then every INTERVAL until StopPlay; a second start restarts the rhythm.
    void StartPlay();
    void StopPlay();
    // One row: x = i * 1.25 for i = -3 ... 4 from the system's place, moving down at 0.5 units/s.
    void Emit();

    void Awake() override;

private:
    engine::Routine Repeat();
    engine::RoutineHandle repeating;
};

}  // namespace game
