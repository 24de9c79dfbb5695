// Fast ball: the ball flies one and a half times as fast and the walls follow the finger one and a
// half times as far, for 6 to 12 counted hits, to its own music.
#pragma once
#include "engine/Ref.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace game {

class BallScript;

class FastBallGameEvent : public GameEvent {
public:
    FastBallGameEvent() : GameEvent(game_event_table::FAST_BALL) {}
    static constexpr float FACTOR = 1.5f;

    engine::Ref<BallScript> ball;  // the ball that was sped up

    void Execute() override;
    // The ball drops to the current level's normal speed (a level change meanwhile counts).
    void Finish() override;
};

}  // namespace game
