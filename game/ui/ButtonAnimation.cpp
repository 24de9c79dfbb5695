/*
 * Passes a button's press and release on to the controller, which does the resizing; without a
 * controller nothing happens.
 */
#include "game/ui/ButtonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace game {

void ButtonAnimation::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The button keeps the callback, so it holds a Ref and does nothing once this component is
    // gone.
    engine::Ref<ButtonAnimation> self(this);
    button->onPress = [self](engine::Button&, bool pressed) {
        ButtonAnimation* hook = self.get();
        if (!hook) return;
        if (pressed)
            hook->OnStateEnter();
        else
            hook->OnStateExit();
    };
}

void ButtonAnimation::OnStateEnter() {
    if (GameManager* gm = Controller()) gm->ShrinkButton(&gameObject());
}

void ButtonAnimation::OnStateExit() {
    if (GameManager* gm = Controller()) gm->GrowButton(&gameObject());
}

}  // namespace game
