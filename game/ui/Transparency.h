// Gives an image a set see-through-ness when its object starts, keeping its colour.
#pragma once
#include "engine/Component.h"

namespace game {

class Transparency : public engine::Component {
public:
    float alpha = 1;

    void Start() override;
};

}  // namespace game
