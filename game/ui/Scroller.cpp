#include "game/ui/Scroller.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void Scroller::Bind() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    if (!content && scrollRect) content = scrollRect->content;
}

void Scroller::ScrollTo(engine::GameObject* t) {
    target = t;
    StartCoroutine(ScrollAfterLayout());
}

engine::Routine Scroller::ScrollAfterLayout() {
    // A list built or filled this frame has its final rectangles only after the next layout.
    co_await engine::WaitForNextFrame();
    Bind();
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* list = content.get();
    engine::GameObject* shown = target.get();
    auto* targetRect =
        shown && !shown->destroyPending() ? shown->GetComponent<engine::RectTransform>() : nullptr;
    if (!scroll || !list || !targetRect) co_return;
    // UI world space is screen pixels here, so the target's screen height raises its position
    // from its centre to its top edge.
    const engine::Transform& view = transform();
    const float raise = targetRect->screenRect.height * 0.5f;
    const engine::Vec3 p1 = view.InverseTransformPoint(list->transform().position());
    const engine::Vec3 p2 =
        view.InverseTransformPoint(shown->transform.position() + engine::Vec3{0, raise, 0});
    list->anchoredPosition = {p1.x - p2.x, p1.y - p2.y};
    // Within the list's bounds: a target near the end shows the end of the list, not empty space.
    scroll->velocity = {};
    scroll->DragBy({});
}

}  // namespace game
