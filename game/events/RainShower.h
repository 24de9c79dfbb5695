// Spreads the rain over the arena: the rain's emitter jumps to a random spot along its width
// every frame, so its drops fall everywhere instead of down one line.
#pragma once
#include "engine/Component.h"

namespace game {

class RainShower : public engine::Component {
public:
    float halfWidth = 6;  // world units either side of where the emitter was placed

    void Awake() override;
    void LateUpdate() override;

private:
    float centreX = 0;
};

}  // namespace game
