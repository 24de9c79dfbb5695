/*
 * Each overload passes its target on to the one that takes a plain pointer to the object, label or
 * button, where the write is made behind a null check, so a Ref and a raw pointer behave alike.
 */
#include "game/ui/Ui.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void Ui::SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Ui::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.get(), shown); }

void Ui::SetText(engine::Text* label, std::string_view text) {
    if (label) label->text = text;
}

void Ui::SetText(const engine::Ref<engine::Text>& label, std::string_view text) { SetText(label.get(), text); }

void Ui::SetText(engine::GameObject* object, std::string_view text) {
    // An object without a text component also yields null here, and the label overload ignores it.
    SetText(object ? object->GetComponent<engine::Text>() : nullptr, text);
}

void Ui::SetText(const engine::Ref<engine::GameObject>& object, std::string_view text) {
    SetText(object.get(), text);
}

void Ui::SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void Ui::SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    SetInteractable(button.get(), interactable);
}

}  // namespace game
