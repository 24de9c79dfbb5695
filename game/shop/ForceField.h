// The pull that draws the main menu's flying diamonds into the diamond counter. It stands on the
// counter; its box is where a diamond arrives. Gravity 0 lets the diamonds scatter freely.
#pragma once
#include "engine/Component.h"

namespace game {

class ForceField : public engine::Component {
public:
    // Acceleration towards the field, in world units per second squared, per unit of gravity.
    static constexpr float PULL = 600;

    float gravity = 0;

    float Attraction() const { return gravity * PULL; }
};

}  // namespace game
