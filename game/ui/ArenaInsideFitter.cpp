#include "game/ui/ArenaInsideFitter.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BarScaler.h"

namespace game {

void ArenaInsideFitter::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Screen& screen = world().screen;
    if (!rect || screen.width <= 0 || screen.height <= 0) return;
    // Anchors in fractions of the screen, like the safe area's: the canvas's scale does not matter.
    const engine::Rect inside = BarScaler::ArenaInside(world());
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    rect->anchorMin = {inside.x / w, inside.y / h};
    rect->anchorMax = {inside.xMax() / w, inside.yMax() / h};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    rect->sizeDelta = {-2 * margin, -2 * margin};
}

}  // namespace game
