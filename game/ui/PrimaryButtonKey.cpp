/*
 * On the frame the primary key goes down, clicks the first button in a fixed priority list that
 * can be pressed, unless the settings or records canvas is active.
 */
#include "game/core/ObjectNames.h"
#include "game/ui/PrimaryButtonKey.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace game {

bool PrimaryButtonKey::PressFirst(engine::World& w, std::span<const char* const> names) {
    for (const char* name : names) {
        engine::GameObject* object = w.Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // A name with no object, no Button or a button that is not interactable is passed over, so
        // the next one gets its chance.
        if (!button || !button->IsInteractable()) continue;
        button->Click();
        return true;
    }
    return false;
}

void PrimaryButtonKey::Update() {
    engine::World& w = world();
    if (!w.input.primaryPressed) return;
    // An open panel covers the menu's Play: Enter must not start a game behind it.
    for (const char* overlay : {names::SettingsCanvas, names::RecordsCanvas})
        if (const engine::GameObject* o = w.Find(overlay); o && o->activeInHierarchy()) return;
    PressFirst(w, BUTTONS);
}

}  // namespace game
