// A box collider, sized in the object's local units and turned with its rotation.
#pragma once
#include "engine/d2/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    Vec2 size{1, 1};

    // Half the box's size in world units (before rotation).
    Vec2 WorldHalfSize() const;
    Vec2 Center() const { return WorldCenter(); }
    bool OverlapPoint(Vec2 p) const override;
    Rect Bounds() const override;
};

}  // namespace engine
