// The orthographic camera that shows the world: converts between screen pixels, viewport
// fractions (0..1 across the screen) and world units.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor = Color::Hex(0x0B1026);
    // Moves the picture only (a screen shake): drawing looks from position + drawOffset, while
    // every conversion below keeps to the camera's real place, so touch and layout never wobble.
    Vec2 drawOffset;

    float aspect() const;
    Vec2 halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // Where a world point shows on the screen as drawn, shake included.
    Vec3 WorldToDrawnScreenPoint(Vec3 world) const {
        return WorldToScreenPoint({world.x - drawOffset.x, world.y - drawOffset.y, world.z});
    }
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

}  // namespace engine
