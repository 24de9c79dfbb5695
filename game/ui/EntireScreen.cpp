/*
 * Sizes an object once, at Start, to cover the screen. A RectTransform on the object selects the
 * canvas path, which turns screen pixels into canvas units; without one, the main camera's view
 * sets the scale. If the canvas or camera it needs is absent, the size stays as it was.
 */
#include "game/ui/EntireScreen.h"

#include <cmath>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void EntireScreen::Start() {
    if (GetComponent<engine::RectTransform>())
        CoverOnCanvas();
    else
        CoverInWorld();
}

void EntireScreen::CoverOnCanvas() {
    engine::Transform* parent = transform().parent();
    auto* canvas = parent ? parent->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    const engine::Screen& screen = world().screen;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float match = canvas->matchWidthOrHeight;
    const engine::Vec2 reference = canvas->referenceResolution;
    if (reference.x <= 0 || reference.y <= 0) return;
    // Blends the two ratios as powers. A 1080x2400 screen over a 1080x1920 reference with match 1
    // gives 1 * 1.25, so the width becomes 1080 / 1.25 + 50 = 914.
    const float scale = std::pow(w / reference.x, 1 - match) * std::pow(h / reference.y, match);
    // Written as a negation so that NaN is turned away too.
    if (!(scale > 0)) return;
    // The parent's rectangle decides what the anchors stretch over: lay it out first.
    world().ui().Layout(world());
    auto* rect = GetComponent<engine::RectTransform>();
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::ceil(w / scale) + MARGIN);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::ceil(h / scale) + MARGIN);
}

void EntireScreen::CoverInWorld() {
    engine::Camera* camera = world().MainCamera();
    if (!camera) return;
    const engine::Screen& screen = world().screen;
    const float x = camera->ScreenToWorldPoint({static_cast<float>(screen.width), 0, 0}).x;
    const float y = camera->ScreenToWorldPoint({0, static_cast<float>(screen.height), 0}).y;
    // Doubling the far edges gives the full view only for a camera centred on the origin, and
    // fills it only with a sprite one unit wide and high.
    transform().localScale = {2 * x, 2 * y, 1};
}

}  // namespace game
