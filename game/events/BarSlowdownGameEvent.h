// Slowed walls: the walls follow the finger less than half as far, for 4 to 8 counted hits.
#pragma once
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace game {

class BarSlowdownGameEvent : public GameEvent {
public:
    BarSlowdownGameEvent() : GameEvent(game_event_table::BAR_SLOWDOWN) {}
    static constexpr float FACTOR = 0.45f;

    void Execute() override;
    void Finish() override;
};

}  // namespace game
