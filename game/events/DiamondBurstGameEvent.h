// Diamond burst: a shower of diamonds where the box was; 5, 10, 20 or, rarely, 50 of them are
// banked for the game and paid with its diamonds at game over (lost if the game is left first).
// It acts once.
#pragma once
#include "engine/Ref.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DiamondBurstGameEvent : public GameEvent {
public:
    DiamondBurstGameEvent() : GameEvent(game_event_table::DIAMOND_BURST) {}
    static constexpr engine::Color TEXT_COLOR = engine::Color::Hex(0x00F5FF);
    static constexpr float TEXT_SIZE = 20;

    engine::Ref<engine::ParticleSystem> diamondBurst;  // "DiamondBurst"

    // The diamonds for a draw r from 1 to 100: 1-50 give 5, 51-80 10, 81-99 20, 100 gives 50.
    static int Amount(int r);

    void OnStart() override;
    // Without the shower in the scene there is no gift either.
    void Execute() override;
    void Finish() override {}
};

}  // namespace game
