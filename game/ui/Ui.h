// The three small writes the game makes to its interface everywhere: show or hide an object, set
// what a label says, let a button take presses or not. Each takes a target that may be missing
// (a scene without that object, or one destroyed since it was bound) and then does nothing, so a
// call site is one line instead of its own null check.
#pragma once
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Ui {
public:
    Ui() = delete;

    // Shows or hides the object (its own active flag).
    static void SetShown(engine::GameObject* object, bool shown);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    // The label's text; on an object, the text of its label (none: nothing happens).
    static void SetText(engine::Text* label, std::string_view text);
    static void SetText(const engine::Ref<engine::Text>& label, std::string_view text);
    static void SetText(engine::GameObject* object, std::string_view text);
    static void SetText(const engine::Ref<engine::GameObject>& object, std::string_view text);

    // Whether the button takes presses.
    static void SetInteractable(engine::Button* button, bool interactable);
    static void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);
};

}  // namespace game
