// The wheel's pointer: it flicks each time a peg on the wheel's rim passes under it, and clicks
// unless the wheel is in its fast phase (then the fake clicks play) or the peg is the one that
// touched it last. The flick is a spring: a kick away from rest, then a swing back.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class SpinWheel;

class CollisionCheck : public engine::Component {
public:
    engine::Ref<SpinWheel> spinWheel;  // the wheel whose pegs pass
    int pegCount = 16;                 // pegs evenly round the rim
    float firstPeg = 0;                // the angle of the first, in the wheel's own frame
    float pointerAngle = 90;           // where the pointer sits, degrees in the wheel's frame at rotation 0
    float pegReach = 4;                // degrees either side of a peg in which it touches the pointer
    float kick = 1000;                 // the motor's speed on a peg, degrees per second
    float stiffness = 900, damping = 24;
    int lastObject = -1;  // the peg that touched last

    void Update() override;
    // A peg comes under the pointer / leaves it.
    void OnPegEnter(int peg);
    void OnPegExit();

    bool motorOn() const { return motor; }

private:
    int PegUnder() const;  // the peg touching the pointer, or -1
    bool motor = false;
    float swing = 0, swingSpeed = 0;  // the pointer's own deflection, degrees
    int current = -1;
};

}  // namespace game
