// Nuke: an explosion, and for 4 to 10 counted hits all four walls shrink steadily while ball hits
// no longer shorten them. The walls keep the length they shrank to until the next level.
#pragma once
#include "engine/Ref.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class NukeGameEvent : public GameEvent {
public:
    NukeGameEvent() : GameEvent(game_event_table::NUKE) {}
    static constexpr float SHRINK_RATE = 1;  // seconds per world unit of wall length lost

    engine::Ref<engine::ParticleSystem> nuke;         // "Nuke": the explosion
    engine::Ref<engine::ParticleSystem> poisonSkull;  // "PoisonSkull": what lingers

    void OnStart() override;
    void Execute() override;
    void Finish() override;

    void ShrinkBars();
};

}  // namespace game
