// Turns one finger's movement into movement of the four walls: measured in world units every
// frame, handed to the wall manager once per fixed step (sideways slides the top and bottom walls,
// up and down the left and right ones).
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class GameManager;

class BarDragScript : public engine::Component {
public:
    float speed = 0.5f;  // finger movement to wall movement; events scale it and scale it back

    void Update() override;
    void FixedUpdate() override;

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
