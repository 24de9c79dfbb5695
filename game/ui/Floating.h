// Makes an object bob up and down around where it started, on the fixed-step clock.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Floating : public engine::Component {
public:
    float amplitude = 0.5f;  // how far up and down
    float frequency = 1;     // half cycles per second
    engine::Vec2 posOffset;  // the start position (a UI element's anchored position)

    void Start() override;
    void Update() override;

private:
    void Place(engine::Vec2 position);
};

}  // namespace game
