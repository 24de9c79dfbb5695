#include "game/ui/CustomScrollRect.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

int CustomScrollRect::Pages() const {
    engine::RectTransform* list = content.get();
    return list ? static_cast<int>(list->transform().childCount()) : 0;
}

void CustomScrollRect::SetPosition(int index) {
    glide.Start(Position(), GetPosition(index), world().time.unscaledTime);
}

void CustomScrollRect::BeginDrag() {
    engine::ScrollRect::BeginDrag();
    moving = true;
}

void CustomScrollRect::OnDrag(engine::Vec2 delta) {
    if (!canMove) return;
    const int page = GetIndex(Position());
    if (delta.x < 0 && page < Pages() - 1) SetPosition(page + 1);
    if (delta.x > 0 && page > 0) SetPosition(page - 1);
    canMove = false;
}

void CustomScrollRect::EndDrag(engine::Vec2 /*releaseVelocity*/) {
    engine::ScrollRect::EndDrag({});
    moving = false;
    // A drag that turned nothing (at an end, or straight up and down) leaves the pager free again.
    if (!glide.lerp) canMove = true;
}

void CustomScrollRect::Update() {
    if (Pages() < 2) return;
    if (glide.lerp) {
        const float progress = glide.Progress(world().time.unscaledTime, speed);
        SetNormalizedPosition({glide.PositionAt(progress), normalizedPosition().y});
        if (progress < 1) return;
        glide.lerp = false;
        // Still dragging: this drag has had its page; the next turn waits for the finger to lift.
        if (!moving) canMove = true;
        return;
    }
    if (moving && canMove && !PagerGlide::OnStep(Position(), Pages())) SetPosition(GetIndex(Position()));
}

}  // namespace game
