// Nuke: an explosion, and for 4 to 10 counted hits all four walls shrink steadily while ball hits
// no longer shorten them. The walls keep the length they shrank to until the next level.
#pragma once
#include "engine/Ref.h"
#include "game/events/GameEvent.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class NukeGameEvent : public GameEvent {
public:
    static constexpr float SHRINK_RATE = 1;  // seconds per world unit of wall length lost

    engine::Ref<engine::ParticleSystem> nuke;         // "Nuke": the explosion
    engine::Ref<engine::ParticleSystem> poisonSkull;  // "PoisonSkull": what lingers

    void OnStart() override;
    std::string GetName() const override { return "Nuke"; }
    std::string GetImageName() const override { return {}; }
    std::string GetText() const override { return {}; }
    engine::Color GetTextColor() const override { return engine::Color::Black(); }
    bool IsBeginnerEvent() const override { return false; }
    void Execute() override;
    void Finish() override;

    void ShrinkBars();
};

}  // namespace game
