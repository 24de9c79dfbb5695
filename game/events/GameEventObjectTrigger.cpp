/*
 * Passes a trigger entry on to the manager's StartEvent, but only for an object named "Ball" and
 * while `eventBoxActive` is set; other entries are ignored.
 */
#include "game/events/GameEventObjectTrigger.h"

#include "engine/GameObject.h"
#include "engine/d2/Collider2D.h"
#include "game/core/GameManager.h"
#include "game/events/GameEventManager.h"

namespace game {

void GameEventObjectTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name != "Ball") return;
    GameManager* gm = GameManager::Instance.get();
    GameEventManager* events = gm ? gm->gameEventManager : nullptr;
    if (!events || !events->eventBoxActive) return;
    events->StartEvent();
}

}  // namespace game
