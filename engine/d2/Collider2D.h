// Base of the 2D colliders. Triggers report enter and leave once each to every component of both
// objects (see Physics2D); any collider can test whether it contains a point.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    // Whether the world point lies inside (edges included).
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // World-space bounds.
    virtual Rect Bounds() const = 0;
    // Whether this collider and another overlap.
    bool Overlaps(const Collider2D& other) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Which of the two shapes this is, so a pair test every fixed step needs no dynamic_cast.
    enum class Shape { Circle,
                       Box };
    explicit Collider2D(Shape shape) : shape_(shape) {}
    // The collider's centre in world space.
    Vec2 WorldCenter() const;

private:
    const Shape shape_;
};

}  // namespace engine
