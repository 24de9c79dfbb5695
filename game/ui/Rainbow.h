// Cycles an object's colour through the hues, back and forth, at full saturation and brightness.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Rainbow : public engine::Component {
public:
    float Speed = 1;  // hue cycles per second, one way

    void Update() override;

    // The colour of hue h (0..1) at full saturation and brightness.
    static engine::Color HueColor(float h);
};

}  // namespace game
