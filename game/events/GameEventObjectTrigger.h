// The event box's trigger: the ball (an object named "Ball") entering it while the box is out
// starts an event.
#pragma once
#include "engine/Component.h"

namespace game {

class GameEventObjectTrigger : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
