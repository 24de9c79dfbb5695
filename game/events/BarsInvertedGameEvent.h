// Inverted walls: every finger movement moves the walls the opposite way, for 3 to 6 counted hits.
#pragma once
#include "game/events/GameEvent.h"

namespace game {

class GameBarManager;

class BarsInvertedGameEvent : public GameEvent {
public:
    // The wall owner whose drag factor was inverted; a component of the central object like this
    // one, so it lives as long as it.
    GameBarManager* manager = nullptr;

    std::string GetName() const override { return "BarsInverted"; }
    std::string GetImageName() const override { return "event_barsinverted"; }
    std::string GetText() const override { return {}; }
    engine::Color GetTextColor() const override { return engine::Color::Black(); }
    bool IsBeginnerEvent() const override { return false; }
    void Execute() override;
    // The drag factor goes back to 1, whatever it was before.
    void Finish() override;
};

}  // namespace game
