// Turns one finger's movement into movement of the four walls: measured in world units every
// frame, handed to the wall manager once per fixed step (sideways slides the top and bottom walls,
// up and down the left and right ones). Held keys or a gamepad's stick slide a finger's worth at
// a steady speed, by the same factor and the same inversion, on top of any finger.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class GameManager;

class BarDragScript : public engine::Component {
public:
    float speed = 0.5f;  // finger movement to wall movement; events scale it and scale it back
    // How far a fully held key moves, as a finger would, in world units a second: with the factor
    // of 0.5 the walls slide 12 units a second, across the arena's width in under half a second,
    // faster than the ball of level 10 crosses it (11 units a second, and mostly along its flight
    // towards the wall, not across it). A bot on keys alone plays to level 13 on average.
    static constexpr float KEY_SPEED = 24;

    void Update() override;
    void FixedUpdate() override;

    // The walls' movement for one fixed step of `seconds` from a held direction (x right, y up,
    // each -1 to 1), by the drag's factor and the walls' direction `offset`.
    engine::Vec2 KeyMovement(engine::Vec2 axis, float seconds, float offset) const;

private:
    // Drags count only in the game scene, while a game or the tutorial runs and the arena is not
    // being re-laid.
    bool Active(const GameManager* gm) const;

    engine::Vec2 lastPosition;   // screen pixels of the finger at the last frame that measured it
    engine::Vec3 deltaPosition;  // world movement waiting for the next fixed step
    // The finger's last position was seen while drags counted. A finger that came down while they
    // did not (during the resume countdown, say) starts counting from where it is, instead of
    // throwing the walls across the arena by its jump from a stale or empty last position.
    bool tracking = false;
};

}  // namespace game
