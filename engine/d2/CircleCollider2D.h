// A circle collider; its radius grows with the larger of the object's world x and y scale.
#pragma once
#include "engine/d2/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    float radius = 0.5f;

    float WorldRadius() const;
    Vec2 Center() const { return WorldCenter(); }
    bool OverlapPoint(Vec2 p) const override;
    Rect Bounds() const override;
};

}  // namespace engine
