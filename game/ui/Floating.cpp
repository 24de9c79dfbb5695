#include "game/ui/Floating.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void Floating::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>())
        posOffset = rect->anchoredPosition;
    else
        posOffset = transform().localPosition.xy();
}

void Floating::Update() {
    const float phase = static_cast<float>(world().time.fixedTime) * engine::PI * frequency;
    Place({posOffset.x, posOffset.y + std::sin(phase) * amplitude});
}

// UI elements are placed by the layout from their anchored position; world objects directly.
void Floating::Place(engine::Vec2 position) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = position;
        return;
    }
    transform().localPosition.x = position.x;
    transform().localPosition.y = position.y;
}

}  // namespace game
