// Second ball: a second ball joins the play from the arena's centre and stays until it escapes.
// It acts once; while two balls are in play no event box is placed.
#pragma once
#include "game/events/GameEvent.h"

namespace game {

class SecondBallGameEvent : public GameEvent {
public:
    std::string GetName() const override { return "SecondBall"; }
    std::string GetImageName() const override { return {}; }
    std::string GetText() const override { return {}; }
    engine::Color GetTextColor() const override { return engine::Color::Black(); }
    bool IsBeginnerEvent() const override { return false; }
    void Execute() override;
    void Finish() override {}
};

}  // namespace game
