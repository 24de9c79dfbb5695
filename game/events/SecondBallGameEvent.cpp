/*
 * Creates a "Ball" object, detaches it from any parent and sets it up as an extra ball; `time`
 * stays unset, so Run ends the event at once.
 */
#include "game/events/SecondBallGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/BallScript.h"

namespace game {

void SecondBallGameEvent::Execute() {
    engine::GameObject* fresh = world().Instantiate("Ball");
    if (!fresh) return;
    fresh->transform.SetParent(nullptr);
    auto* ball = fresh->GetComponent<BallScript>();
    if (!ball) return;
    ball->InitGame(false, false);
    ball->extraBall = true;
}

}  // namespace game
