/*
 * Speeds up the ball and the wall drag by one factor, but undoes them differently: the ball takes
 * the speed the controller gives for the current level, while the drag is divided by the factor.
 */
#include "game/events/FastBallGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/ui/SoundManager.h"

namespace game {

void FastBallGameEvent::Execute() {
    time = GetTime(6, 12);
    engine::GameObject* object = world().Find(names::Ball);
    ball = object ? object->GetComponent<BallScript>() : nullptr;
    if (BallScript* b = ball.get()) b->speed *= FACTOR;
    GameManager* gm = Controller();
    if (!gm) return;
    if (auto* drag = Manager<BarDragScript>()) drag->speed *= FACTOR;
    Sound().PlayFastMusic();
}

void FastBallGameEvent::Finish() {
    GameManager* gm = Controller();
    if (!gm) return;
    // The level's own speed, unclamped: from level 15 on it is above what a level change allows.
    if (BallScript* b = ball.get()) b->speed = gm->GetCurrentBallShouldSpeed();
    // Dividing keeps a slowdown that overlaps this event: 1.5 times 0.45 goes back to 0.45,
    // whichever of the two started first.
    if (auto* drag = Manager<BarDragScript>()) drag->speed /= FACTOR;
    Sound().PlayStandardMusic();
}

}  // namespace game
