/*
 * Pulses the scale of one glow object from a coroutine: Start settles which object that is, then
 * Breathe rewrites its scale once per fixed step until the object is gone.
 */
#include "game/shop/Background4Animation.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace game {

// The child named "Gradient", else the first child.
engine::GameObject* Background4Animation::FindGradient() const {
    for (engine::Transform* child : gameObject().transform.children())
        if (child->gameObject().name == "Gradient") return &child->gameObject();
    return gameObject().transform.childCount() > 0 ? &gameObject().transform.GetChild(0)->gameObject() : nullptr;
}

void Background4Animation::Start() {
    if (!gradient) gradient = FindGradient();
    StartCoroutine(Breathe());
}

engine::Routine Background4Animation::Breathe() {
    float scale = MIN_SCALE;
    float step = STEP;
    for (;;) {
        engine::GameObject* glow = gradient.get();
        if (!glow) co_return;
        glow->transform.localScale = {scale, scale, 1};
        scale += step;
        // Pinning the scale to the bound at each turn keeps rounding errors from piling up over
        // the cycles; one way takes about 78 steps.
        if (scale >= MAX_SCALE) {
            scale = MAX_SCALE;
            step = -STEP;
        } else if (scale <= MIN_SCALE) {
            scale = MIN_SCALE;
            step = STEP;
        }
        co_await engine::WaitForFixedUpdate();
    }
}

}  // namespace game
