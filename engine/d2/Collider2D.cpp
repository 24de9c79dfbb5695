#include "engine/d2/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/BoxCollider2D.h"
#include "engine/d2/CircleCollider2D.h"
#include "engine/d2/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() { world().physics().Register(this); }
void Collider2D::OnDisable() { world().physics().Unregister(this); }
void Collider2D::OnDestroy() { world().physics().ForgetIgnores(*this); }

// Most colliders sit on their object's origin: its world position then, which spares the turn of the
// object's own rotation (the ball turns every step).
Vec2 Collider2D::WorldCenter() const {
    if (offset.x == 0 && offset.y == 0) return transform().position().xy();
    return transform().TransformPoint(Vec3{offset}).xy();
}

float CircleCollider2D::WorldRadius() const {
    const Vec3 s = transform().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    const float r = WorldRadius();
    return (p - WorldCenter()).SqrLength() <= r * r;
}

Rect CircleCollider2D::Bounds() const {
    const Vec2 c = WorldCenter();
    const float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

Vec2 BoxCollider2D::WorldHalfSize() const {
    const Vec3 s = transform().lossyScale();
    return {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
}

namespace {
// A world point in the box's own unrotated frame, relative to its centre.
Vec2 ToBoxFrame(const BoxCollider2D& box, Vec2 p) {
    const Vec2 d = p - box.Center();
    const float r = -box.transform().rotation() * DEG_TO_RAD;
    if (r == 0) return d;  // an upright box: no sine and cosine
    return {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    const Vec2 local = ToBoxFrame(*this, p);
    const Vec2 h = WorldHalfSize();
    return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y;
}

Rect BoxCollider2D::Bounds() const {
    const Vec2 c = WorldCenter(), h = WorldHalfSize();
    const float r = transform().rotation() * DEG_TO_RAD;
    if (r == 0) return {c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y};  // most boxes stand upright
    const float ex = std::fabs(h.x * std::cos(r)) + std::fabs(h.y * std::sin(r));
    const float ey = std::fabs(h.x * std::sin(r)) + std::fabs(h.y * std::cos(r));
    return {c.x - ex, c.y - ey, 2 * ex, 2 * ey};
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    auto circle = [](const Collider2D& c) {
        return c.shape_ == Shape::Circle ? static_cast<const CircleCollider2D*>(&c) : nullptr;
    };
    auto box = [](const Collider2D& c) { return c.shape_ == Shape::Box ? static_cast<const BoxCollider2D*>(&c) : nullptr; };
    const auto* ca = circle(*this);
    const auto* cb = circle(other);
    if (ca && cb) {
        const float r = ca->WorldRadius() + cb->WorldRadius();
        return (ca->Center() - cb->Center()).SqrLength() <= r * r;
    }
    const auto* ba = box(*this);
    const auto* bb = box(other);
    if (ca && bb) std::swap(ca, cb), std::swap(ba, bb);
    if (ba && cb) {
        // Circle against a (possibly turned) box: the nearest point of the box to the circle's centre.
        const Vec2 local = ToBoxFrame(*ba, cb->Center());
        const Vec2 h = ba->WorldHalfSize();
        const Vec2 nearest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y)};
        const float r = cb->WorldRadius();
        return (local - nearest).SqrLength() <= r * r;
    }
    if (ba && bb) {
        const Rect a = ba->Bounds(), b = bb->Bounds();
        return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
    }
    return false;
}

}  // namespace engine
