#include "game/ui/KeyboardPause.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace game {

void KeyboardPause::Update() {
    engine::World& w = world();
    if (!w.input.pausePressed) return;
    // Only a button the player could press now: shown (active) and interactable.
    for (const char* name : {"PauseButton", "ResumeButton"}) {
        engine::GameObject* object = w.Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable()) continue;
        button->Click();
        return;
    }
}

}  // namespace game
