// A 2D affine map from an element's local units to window pixels (SDL's y-down space), so the
// renderer places every corner of a sprite, an image or a glyph run with one multiply-add.
#pragma once
#include <cmath>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace frontend {

struct Affine2D {
    // x' = a x + c y + tx,  y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vec2 Apply(engine::Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map followed by `outer`.
    Affine2D Then(const Affine2D& o) const {
        return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d,
                o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
    }
    // Pixels one local unit covers along x (for sizing text and glows).
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    bool AxisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }

    // Translate, rotate (degrees counter-clockwise), scale.
    static Affine2D TRS(engine::Vec2 position, float degrees, engine::Vec2 scale) {
        const float r = degrees * engine::DEG_TO_RAD, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // Stretches by (x, y) along the axes turned by `degrees`, keeping `centre` in place.
    static Affine2D StretchAbout(engine::Vec2 centre, float degrees, engine::Vec2 stretch) {
        const float r = degrees * engine::DEG_TO_RAD, cs = std::cos(r), sn = std::sin(r);
        // R(degrees) * S(stretch) * R(-degrees)
        const float a = cs * cs * stretch.x + sn * sn * stretch.y, d = sn * sn * stretch.x + cs * cs * stretch.y;
        const float bc = cs * sn * (stretch.x - stretch.y);
        return {a, bc, bc, d, centre.x - a * centre.x - bc * centre.y, centre.y - bc * centre.x - d * centre.y};
    }
    // Screen pixels with y up (the engine's) to window pixels with y down (SDL's).
    static Affine2D FlipY(float screenHeight) { return {1, 0, 0, -1, 0, screenHeight}; }
    // A UI element's local space to window pixels: its world space is already screen pixels, so
    // three points of its transform give the whole map (scale and rotation animations included).
    static Affine2D FromTransform(const engine::Transform& t, float screenHeight) {
        const engine::Vec3 o = t.TransformPoint({0, 0}), x = t.TransformPoint({1, 0}), y = t.TransformPoint({0, 1});
        const Affine2D screen{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
        return screen.Then(FlipY(screenHeight));
    }
};

}  // namespace frontend
