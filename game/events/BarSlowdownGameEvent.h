// Slowed walls: the walls follow the finger less than half as far, for 4 to 8 counted hits.
#pragma once
#include "game/events/GameEvent.h"

namespace game {

class BarSlowdownGameEvent : public GameEvent {
public:
    static constexpr float FACTOR = 0.45f;

    std::string GetName() const override { return "event_barslowdown"; }
    std::string GetImageName() const override { return "event_barslowdown"; }
    std::string GetText() const override { return {}; }
    engine::Color GetTextColor() const override { return engine::Color::Black(); }
    bool IsBeginnerEvent() const override { return false; }
    void Execute() override;
    void Finish() override;
};

}  // namespace game
