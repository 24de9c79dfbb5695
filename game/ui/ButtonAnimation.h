// The press feel of a button: it shrinks while held and grows back when let go, through the
// controller's ShrinkButton and GrowButton.
#pragma once
#include "engine/Component.h"

namespace game {

class ButtonAnimation : public engine::Component {
public:
    // Hooks the press reports of the button on the same object.
    void Awake() override;
    void OnStateEnter();
    void OnStateExit();
};

}  // namespace game
