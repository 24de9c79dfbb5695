// Double points: for 5 to 10 counted hits every hit scores two times (mostly), three times or,
// rarely, five times its points; the factor is announced in gold as "x2", "x3" or "x5".
#pragma once
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace game {

class DoublePointsGameEvent : public GameEvent {
public:
    DoublePointsGameEvent() : GameEvent(game_event_table::DOUBLE_POINTS) {}
    static constexpr engine::Color TEXT_COLOR = game_event_table::DOUBLE_POINTS.textColor;  // gold

    int multiplier = 2;  // the drawn factor

    // The factor for a draw r from 1 to 100: 1-80 give 2, 100 gives 5, 81-99 give 3.
    static int Factor(int r);

    std::string GetText() const override { return "x" + std::to_string(multiplier); }
    void Execute() override;
    void Finish() override;
};

}  // namespace game
