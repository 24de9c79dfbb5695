#include "game/ui/Scroller.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace game {

void Scroller::ScrollTo(engine::GameObject* target) {
    // Measure on a fresh layout: the list may have changed since the frame was laid out.
    world().ui().Layout(world());
    auto* scroll = GetComponent<engine::ScrollRect>();
    auto* targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!scroll || !targetRect) return;
    engine::RectTransform* viewport = scroll->viewport ? scroll->viewport.get() : GetComponent<engine::RectTransform>();
    if (!viewport) return;
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    // The laid-out screen rectangles give the distance between the two top edges; a drag of that
    // much (in canvas units) brings the target up, and the scroll view keeps it within bounds.
    const float gap = (viewport->screenRect.yMax() - targetRect->screenRect.yMax()) / scale;
    scroll->velocity = {};
    scroll->DragBy({0, gap});
}

}  // namespace game
