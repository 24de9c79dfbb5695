// A kinematic body: moves to a position and a rotation at the next physics step, and keeps the
// last two steps' positions so a renderer can draw it smoothly between fixed steps.
#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody2D : public Component {
public:
    bool interpolate = true;

    void MovePosition(Vec2 p) { pendingPosition_ = p; }
    void MoveRotation(float degrees) { pendingRotation_ = degrees; }
    Vec2 position() const;
    // Where the body stands after the coming physics step: a requested move, else its position.
    Vec2 nextPosition() const { return pendingPosition_ ? *pendingPosition_ : position(); }
    // Puts the body somewhere at once, with no smoothing from where it was (a reset, not a move).
    void Teleport(Vec2 p);
    // Where to draw it now: between the previous and the current step by the frame's fixed alpha.
    Vec2 InterpolatedPosition(float alpha) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    std::optional<Vec2> pendingPosition_;
    std::optional<float> pendingRotation_;
    Vec2 previous_;
    bool hasPrevious_ = false;
};

// Where a renderer draws `t` this frame: its world position moved as the nearest body on its
// object or above it is drawn between that body's last two fixed steps (`alpha` is the frame's
// fixed alpha). Anything that has to line up with a moving body on screen places itself by this.
Vec3 DrawnPosition(const Transform& t, float alpha);

}  // namespace engine
