/*
 * Sets the canvas's match value from the window's aspect ratio at Awake and again every
 * LateUpdate, so a resized window is picked up.
 */
#include "game/ui/CanvasFit.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace game {

void CanvasFit::Fit() {
    auto* canvas = GetComponent<engine::Canvas>();
    const engine::Screen& screen = world().screen;
    if (!canvas || screen.height <= 0 || canvas->referenceResolution.y <= 0) return;
    const float screenAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float referenceAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
    // A 1920x1080 window (1.78) over a 1080x1920 reference (0.56) gives 1, matching height.
    canvas->matchWidthOrHeight = screenAspect > referenceAspect ? 1.0f : 0.0f;
}

}  // namespace game
