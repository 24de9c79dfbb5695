/*
 * Two alphas work side by side here: the image's own, which Update watches to decide when touches
 * pass, and the group's, which CrossFade lowers. Start must run first, since it fetches both
 * components.
 */
#include "game/ui/FadeScript.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

constexpr float RELEASE_ALPHA = 0.75f;

}  // namespace

void FadeScript::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    image = GetComponent<engine::Image>();
    blockRaycast = true;
    if (engine::Image* img = image.get()) img->color.a = 0;
}

void FadeScript::Update() {
    engine::Image* img = image.get();
    // Once released, the cleared flag keeps this from touching the group each frame.
    if (!blockRaycast || !img || img->color.a < RELEASE_ALPHA) return;
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    blockRaycast = false;
}

void FadeScript::PlayFadeEffect() {
    blockRaycast = true;
    if (engine::Image* img = image.get()) img->color.a = 0;
    // Two fades running together would both write the group's alpha.
    crossFade.Stop();
    crossFade = StartCoroutine(CrossFade(1));
}

// What is drawn fades through the group's alpha, apart from the veil's own colour.
engine::Routine FadeScript::CrossFade(float seconds) {
    engine::CanvasGroup* group = canvasGroup.get();
    const float from = group ? group->alpha : 1.0f;
    for (float t = 0; t < seconds; t += world().time.unscaledDeltaTime) {
        // Starts from the current alpha: from 0.8, half a second in gives 0.4. The group is
        // fetched anew after each wait, as it may be gone by then.
        if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = from * (1 - t / seconds);
        co_await engine::WaitForNextFrame();
    }
    if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = 0;
}

}  // namespace game
