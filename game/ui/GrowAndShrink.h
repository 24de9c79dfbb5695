// Breathes an object's size: shrinks it from full to half and grows it back, over and over.
#pragma once
#include "engine/Component.h"

namespace game {

class GrowAndShrink : public engine::Component {
public:
    float frequency = 1;  // seconds per half cycle
    float startScale = 1;
    float destScale = 0.5f;
    float t = 0;
    bool growing = false;

    void Update() override;
};

}  // namespace game
