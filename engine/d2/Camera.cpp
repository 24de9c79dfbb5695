/*
 * Screen and world points meet in viewport fractions, so each full conversion is two steps. The
 * view is an upright rectangle centred on the camera's position; its rotation plays no part, and z
 * travels as a distance from the camera.
 */
#include "engine/d2/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = world().screen;
    return s.height > 0 ? static_cast<float>(s.width) / s.height : 1.0f;
}

float Camera::UnitsPerPixel() const {
    const Screen& s = world().screen;
    return s.height > 0 ? 2 * orthographicSize / s.height : 0;
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 c = transform().position();
    const Vec2 h = halfExtents();
    // With the camera at x 0, size 5 and a 200 by 100 screen, the half width is 10: world x 5
    // gives 15 / 20 = 0.75, which is pixel 150.
    return {(w.x - c.x + h.x) / (2 * h.x), (w.y - c.y + h.y) / (2 * h.y), w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 c = transform().position();
    const Vec2 h = halfExtents();
    return {c.x - h.x + v.x * 2 * h.x, c.y - h.y + v.y * 2 * h.y, c.z + v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
    const Screen& s = world().screen;
    return {p.x / s.width, p.y / s.height, p.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const Screen& s = world().screen;
    return {v.x * s.width, v.y * s.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine
