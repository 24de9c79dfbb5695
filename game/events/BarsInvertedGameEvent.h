// Inverted walls: every finger movement moves the walls the opposite way, for 3 to 6 counted hits.
#pragma once
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace game {

class GameBarManager;

class BarsInvertedGameEvent : public GameEvent {
public:
    BarsInvertedGameEvent() : GameEvent(game_event_table::BARS_INVERTED) {}
    // The wall owner whose drag factor was inverted; a component of the central object like this
    // one, so it lives as long as it.
    GameBarManager* manager = nullptr;

    void Execute() override;
    // The drag factor goes back to 1, whatever it was before.
    void Finish() override;
};

}  // namespace game
