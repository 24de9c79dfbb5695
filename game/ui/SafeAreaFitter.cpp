/*
 * Turns the safe area from pixels into fractions of the screen and uses them as the element's
 * anchors.
 */
#include "game/ui/SafeAreaFitter.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeAreaFitter::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Screen& screen = world().screen;
    if (!rect || screen.width <= 0 || screen.height <= 0) return;
    const engine::Rect safe = screen.safeArea();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // On a screen 1000 high, a safe area from 50 to 900 gives 0.05 and 0.9.
    rect->anchorMin = {safe.x / w, safe.y / h};
    rect->anchorMax = {safe.xMax() / w, safe.yMax() / h};
    rect->anchoredPosition = {};
    rect->sizeDelta = {};
}

}  // namespace game
