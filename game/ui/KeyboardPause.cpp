#include "game/ui/KeyboardPause.h"

#include "engine/World.h"
#include "game/core/ObjectNames.h"
#include "game/ui/PrimaryButtonKey.h"

namespace game {

void KeyboardPause::Update() {
    engine::World& w = world();
    if (!w.input.pausePressed) return;
    // Only a button the player could press now: shown (active) and interactable.
    static constexpr const char* BUTTONS[] = {names::PauseButton, names::ResumeButton};
    PrimaryButtonKey::PressFirst(w, BUTTONS);
}

}  // namespace game
