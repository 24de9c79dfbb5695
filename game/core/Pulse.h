// Makes its object's graphic pulse between full and faint for as long as it is enabled; Stop ends
// the pulse for good (the main menu's plus button).
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Graphic;
}

namespace game {

class Pulse : public engine::Component {
public:
    void OnEnable() override;
    // Ends the pulse, leaves the graphic fully opaque, and keeps it from starting again.
    void Stop();

private:
    engine::Ref<engine::Graphic> image;
    engine::RoutineHandle routine;
    bool stop = false;
};

}  // namespace game
