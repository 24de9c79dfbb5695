// Second ball: a second ball joins the play from the arena's centre and stays until it escapes.
// It acts once; while two balls are in play no event box is placed.
#pragma once
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace game {

class SecondBallGameEvent : public GameEvent {
public:
    SecondBallGameEvent() : GameEvent(game_event_table::SECOND_BALL) {}
    void Execute() override;
    void Finish() override {}
};

}  // namespace game
