// Spins an object by a fixed angle every frame. With `children` off, its children stay upright
// while it turns (a wheel whose labels keep reading straight).
#pragma once
#include "engine/Component.h"

namespace game {

class Rotate : public engine::Component {
public:
    // Degrees per frame about each axis; a 2D scene turns about z only, so x and y tilt nothing.
    float x = 0, y = 0, z = 0;
    bool children = true;  // children turn with the object
    float rotation = 0;    // the world rotation at creation

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace game
