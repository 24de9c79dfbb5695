/*
 * Keeps the body registered with physics while it is enabled, and blends its drawn position from
 * the one Physics2D::BeginStep stored to the one Step left.
 */
#include "engine/d2/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Physics2D.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    world().physics().Register(this);
    // A position stored before the body was disabled may be stale, so it is drawn unblended until
    // a new one is stored.
    hasPrevious_ = false;
}
void Rigidbody2D::OnDisable() { world().physics().Unregister(this); }

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::Teleport(Vec2 p) {
    const Vec3 cur = transform().position();
    transform().SetPosition({p.x, p.y, cur.z});
    // Dropped, or the next Step would move the body away again.
    pendingPosition_.reset();
    previous_ = p;
    hasPrevious_ = true;
}

Vec2 Rigidbody2D::InterpolatedPosition(float alpha) const {
    const Vec2 now = position();
    if (!interpolate || !hasPrevious_) return now;
    return Vec2::Lerp(previous_, now, alpha);
}

Vec3 DrawnPosition(const Transform& t, float alpha) {
    const Vec3 at = t.position();
    for (const Transform* up = &t; up; up = up->parent()) {
        const auto* body = up->gameObject().GetComponent<Rigidbody2D>();
        if (!body || !body->IsEnabled()) continue;
        const Vec2 shift = body->InterpolatedPosition(alpha) - body->position();
        return {at.x + shift.x, at.y + shift.y, at.z};
    }
    return at;
}

}  // namespace engine
