// The arrival of newly won diamonds on the main menu: a "+n" label rises by the counter while
// diamond particles burst out, are drawn into the counter, and raise the shown number one
// arrival at a time, so that the last one lands exactly on the new total.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class ForceField;

class MainMenuDiamondEffect : public engine::Component {
public:
    // Rise of the "+n" label: 0.75 world units, in canvas units (a portrait screen is 10 world
    // units and 1920 canvas units tall).
    static constexpr float PLUS_RISE = 0.75f * 1920 / 10;
    // Each diamond's arrival chimes at this share of the buy sound's volume, and no sooner than
    // this many seconds after the one before: a burst of arrivals rings as a quick run of chimes
    // that together stay under full scale, not a dozen at once.
    static constexpr float ARRIVAL_LEVEL = 0.45f;
    static constexpr float ARRIVAL_SPACING = 0.07f;

    engine::Ref<engine::ParticleSystem> system;
    engine::Ref<ForceField> forceField;  // on "ForceField"
    int diamondsGained = 0;
    int totalDiamonds = 0;
    engine::Ref<engine::Text> text;      // the counter label
    engine::Ref<engine::Text> plusText;  // "DiamondsGained"
    int emit = 0;                        // particles of this effect
    int colNum = 0;                      // particles arrived so far

    // How many particles carry `gained` diamonds.
    static int ParticleCount(int gained);
    // What arrival number `arrival` (1 ... count) adds to the counter.
    static int Increment(int gained, int count, int arrival);

    // Readies the effect for the main menu: nothing in flight.
    void Init();
    void StartEffect(int gained, int total, engine::Text* label);
    void OnParticleCollision(engine::GameObject& other) override;
    void OnCollide();
    void Update() override;

private:
    double lastChime = -1;  // real time of the last arrival chime
    engine::Routine Rise();
    engine::Routine Emission();
    void PlaceFieldOnCounter();

    bool running = false;
    engine::RoutineHandle rising, emitting;
};

}  // namespace game
