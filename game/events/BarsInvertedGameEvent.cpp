/*
 * Flips the sign of the walls' drag factor and keeps the manager it changed, so that Finish resets
 * that same one.
 */
#include "game/events/BarsInvertedGameEvent.h"

#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/ui/SoundManager.h"

namespace game {

void BarsInvertedGameEvent::Execute() {
    GameManager* gm = Game();
    if (gm && gm->soundManager) gm->soundManager->PlayEventNegativeSound();
    time = GetTime(3, 6);
    manager = gm ? gm->gameBarManager : nullptr;
    if (manager) manager->offset = -1;
}

void BarsInvertedGameEvent::Finish() {
    if (manager) manager->offset = 1;
}

}  // namespace game
