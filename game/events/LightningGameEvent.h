// Lightning: rain falls for 8 to 15 counted hits and every second or two a strike hits a random
// spot of a random wall, shortening it as a ball hit would. Strikes count towards the level but
// not towards the event's own life.
#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class GameBar;

class LightningGameEvent : public GameEvent {
public:
    LightningGameEvent() : GameEvent(game_event_table::LIGHTNING) {}
    engine::Ref<engine::ParticleSystem> lightning;  // "Lightning": the strike
    engine::Ref<engine::ParticleSystem> rain;       // "Rain"
    engine::RoutineHandle routine;                  // the strike loop

    void OnStart() override;
    void Execute() override;
    void Finish() override;

    // 1 the left wall, 2 the top, 3 the right, 4 the bottom; any other id none.
    GameBar* GetBar(int id) const;
    // The wall reacts as to a hit: it shortens and counts it, without the ball's sound or a
    // challenge count.
    void OnLightningStrike(GameBar& bar);
    // Strikes at once, then again after one or two seconds of game time, until stopped.
    engine::Routine StrikeLightnings();
};

}  // namespace game
