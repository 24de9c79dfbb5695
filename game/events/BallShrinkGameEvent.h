// Ball shrink: the ball shrinks towards half its size within a second, for 5 to 10 counted hits,
// then grows back within a second to exactly the size it had before.
#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace game {

class BallScript;

class BallShrinkGameEvent : public GameEvent {
public:
    BallShrinkGameEvent() : GameEvent(game_event_table::BALL_SHRINK) {}
    static constexpr float SMALLEST = 0.5f;  // factor the shrink heads for

    engine::Ref<BallScript> ball;  // the ball being resized
    engine::Vec3 originalScale;    // the ball's drawn scale when the event started
    float originalRadius = 0;      // its collision radius then

    void Execute() override;
    // Stops the shrinking and brings back the size saved in Execute: over a second when the event
    // runs out in play, at once when the game cuts it short (the ball then is the menu ball or
    // the next game's, and must not keep a half-way size).
    void Finish() override;

private:
    // Shrinks by a factor running from 1 to SMALLEST over a second of fixed steps.
    engine::Routine Shrink();
    // Grows from the ball's current size to the saved one over a second of fixed steps.
    engine::Routine Grow(engine::Vec3 fromScale, float fromRadius);
    void Apply(engine::Vec3 scale, float radius);

    engine::RoutineHandle shrinking, growing;
};

}  // namespace game
