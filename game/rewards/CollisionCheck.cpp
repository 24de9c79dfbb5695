#include "game/rewards/CollisionCheck.h"

#include <cmath>

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/rewards/SpinWheel.h"
#include "game/ui/SoundManager.h"

namespace game {

int CollisionCheck::PegUnder() const {
    if (!spinWheel || pegCount <= 0) return -1;
    // The pointer's place in the wheel's own frame, and the nearest peg to it.
    float local = std::fmod(pointerAngle - firstPeg - spinWheel->Angle(), 360.0f);
    if (local < 0) local += 360;
    const float spacing = 360.0f / pegCount;
    const int nearest = static_cast<int>(std::lround(local / spacing)) % pegCount;
    const float off = std::fabs(local - std::lround(local / spacing) * spacing);
    return off <= pegReach ? nearest : -1;
}

void CollisionCheck::Update() {
    const int peg = PegUnder();
    if (peg != current) {
        if (current >= 0) OnPegExit();
        current = peg;
        if (peg >= 0) OnPegEnter(peg);
    }
    // The pointer hangs on a spring; the motor pushes it while a peg holds it.
    const float dt = world().time.deltaTime;
    const float push = motor ? kick : 0;
    swingSpeed += (push - stiffness * swing - damping * swingSpeed) * dt;
    swing += swingSpeed * dt;
    if (swing < 0) swing = 0, swingSpeed = 0;  // the pointer's stop
    if (swing > 40) swing = 40;
    transform().localRotation = -swing;
}

void CollisionCheck::OnPegEnter(int peg) {
    motor = true;
    swingSpeed += kick * 0.3f;
    const bool sameAsLast = peg == lastObject;
    if (spinWheel && !spinWheel->fast && !sameAsLast)
        Sound().PlayWheelHit();
    lastObject = peg;
}

void CollisionCheck::OnPegExit() { motor = false; }

}  // namespace game
