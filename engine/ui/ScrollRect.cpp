/*
 * Moves the content inside the viewport and lets it glide on after a drag. Range gives the free
 * travel per axis: x runs from -range to 0 and y from 0 to range, y = 0 being the top end. Drags
 * and glides both go through DragBy, which clamps the result.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 ScrollRect::Range() const {
    RectTransform* c = content.get();
    if (!c) return {};
    RectTransform* v = viewport ? viewport.get() : gameObject().GetComponent<RectTransform>();
    const Vec2 view = v ? v->rect.size() : Vec2{};
    return {std::max(0.0f, c->rect.width - view.x), std::max(0.0f, c->rect.height - view.y)};
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0, 1};
    const Vec2 r = Range();
    // Content 1000 high in a view of 400 has a range of 600, so y = 150 gives 1 - 150/600 = 0.75.
    // An axis without travel skips the division.
    return {r.x > 0 ? -c->anchoredPosition.x / r.x : 0, r.y > 0 ? 1 - c->anchoredPosition.y / r.y : 1};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 r = Range();
    if (horizontal) c->anchoredPosition.x = -mathf::Clamp01(p.x) * r.x;
    if (vertical) c->anchoredPosition.y = (1 - mathf::Clamp01(p.y)) * r.y;
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 r = Range();
    c->anchoredPosition.x = mathf::Clamp(c->anchoredPosition.x, -r.x, 0);
    c->anchoredPosition.y = mathf::Clamp(c->anchoredPosition.y, 0, r.y);
}

void ScrollRect::DragBy(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x += delta.x;
    if (vertical) c->anchoredPosition.y += delta.y;
    Clamp();
}

void ScrollRect::LateUpdate() {
    if (dragging_ || velocity.SqrLength() < 1e-4f) return;
    const float dt = world().time.unscaledDeltaTime;
    DragBy(velocity * dt);
    // Raised to dt so the glide slows alike at any frame rate: 0.135 is left after one second.
    velocity *= std::pow(decelerationRate, dt);
    if (velocity.SqrLength() < 1.0f) velocity = {};
}

}  // namespace engine
