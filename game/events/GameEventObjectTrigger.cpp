/*
 * Turns the ball's entry into the box into a call to StartEvent.
 */
#include "game/events/GameEventObjectTrigger.h"

#include "engine/GameObject.h"
#include "engine/d2/Collider2D.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/GameEventManager.h"

namespace game {

void GameEventObjectTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name != "Ball") return;
    GameEventManager* events = Manager<GameEventManager>();
    // StartEvent clears this flag by removing the box, so a second entry starts nothing.
    if (!events || !events->eventBoxActive) return;
    events->StartEvent();
}

}  // namespace game
