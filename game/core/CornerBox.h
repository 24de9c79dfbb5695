// One of the four corner areas of the arena. The ball and the watcher ask which corner a point
// lies in (GameManager::GetCorner); the box's 2D collider covers the corner square.
#pragma once
#include "engine/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class CornerBox : public engine::Component {
public:
    void Awake() override;
    void Start() override { Place(); }
    // Places the box in the corner of the safe area its name gives ("TopLeftCorner", ...); again
    // whenever the screen changes shape.
    void Place();
    // Whether the box's collider contains the world point.
    bool Contains(float x, float y) const;

private:
    engine::Collider2D* collider = nullptr;  // a sibling: lives exactly as long as this component
};

}  // namespace game
