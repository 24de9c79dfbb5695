// Keeps a UI element over the part of the safe area the arena's walls leave free, whatever the
// window's shape: the in-game score, level and pause button are laid out inside it, so a wall
// never covers them, in a tall phone as in a wide desktop window.
#pragma once
#include "engine/Component.h"

namespace game {

class ArenaInsideFitter : public engine::Component {
public:
    // Room left between the walls' inner edges and the element, in canvas units: what lines the
    // element's own edges then stays clear of the walls' glow.
    float margin = 0;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace game
