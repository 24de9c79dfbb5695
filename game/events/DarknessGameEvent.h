// Darkness: the arena goes dark for 6 to 8 counted hits; only the walls' glowing copies and the
// ball, lit by its own light, can be seen, to spooky music.
#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventTable.h"

namespace engine {
class GameObject;
class Light2D;
}  // namespace engine

namespace game {

class DarknessGameEvent : public GameEvent {
public:
    DarknessGameEvent() : GameEvent(game_event_table::DARKNESS) {}
    static constexpr int TRAIL_DESIGN = 7;  // the ball design whose trail is lifted over the dark
    static constexpr float TRAIL_LIFT_Z = -5;
    static constexpr float BALL_LIGHT = 7;  // the ball light's intensity in the dark

    std::vector<engine::Ref<engine::GameObject>> fakeBars;  // each wall's "FakeBar"; built once
    bool fakeBarsBuilt = false;
    engine::Ref<engine::Light2D> ballLight;            // "Point Light" under "Ball"
    engine::Ref<engine::GameObject> fakeBackground;    // "FakeBackground"
    engine::Ref<engine::Light2D> backgroundLight;      // on "BackgroundLight"
    engine::Ref<engine::GameObject> backgroundCanvas;  // "BackgroundCanvas"
    engine::Ref<engine::GameObject> ballTrail;         // "BALL_7" under the ball darkness began with
    engine::RoutineHandle backgroundRoutine, ballRoutine;

    void OnStart() override;
    void Execute() override;
    void Finish() override;

    // Fades a light's intensity to `to` over about a second, a step each frame.
    engine::Routine LerpIntensity(engine::Ref<engine::Light2D> light, float to);

private:
    void ShowFakeBars(bool shown);
};

}  // namespace game
