/*
 * Covers a scene change with an image that starts black and turns clear over about a second of
 * delta time, one step per frame, driven by a coroutine that Fade restarts.
 */
#include "game/ui/ImageFade.h"

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace game {

void ImageFade::Init() {
    img = GetComponent<engine::Image>();
    engine::Image* image = img.get();
    if (!image) return;
    image->color.a = 0;
    image->SetEnabled(false);
}

void ImageFade::Fade() {
    if (engine::Image* image = img.get()) image->color.a = 1;
    current.Stop();
    current = StartCoroutine(FadeImage());
}

engine::Routine ImageFade::FadeImage() {
    if (engine::Image* image = img.get()) image->SetEnabled(true);
    for (float i = 1; i >= 0; i -= world().time.deltaTime) {
        engine::Image* image = img.get();
        if (!image) co_return;
        image->color = engine::Color::Black().WithAlpha(i);
        co_await engine::WaitForNextFrame();
    }
    // The overlay belongs to whichever scene is loaded; the controller knows its canvas.
    GameManager* gm = Controller();
    // The last step seldom lands on zero: with frames of 0.3 s the alphas are 1, 0.7, 0.4 and 0.1,
    // and hiding the canvas removes that remainder.
    if (gm && gm->fadeCanvas) gm->fadeCanvas->SetActive(false);
}

}  // namespace game
