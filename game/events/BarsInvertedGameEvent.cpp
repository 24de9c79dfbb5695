/*
 * Sets the wall owner's drag factor to -1 and later back to 1, through the pointer kept from
 * Execute, so Finish alone does nothing.
 */
#include "game/events/BarsInvertedGameEvent.h"

#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/ui/SoundManager.h"

namespace game {

void BarsInvertedGameEvent::Execute() {
    Sound().PlayEventNegativeSound();
    time = GetTime(3, 6);
    manager = Manager<GameBarManager>();
    if (manager) manager->offset = -1;
}

void BarsInvertedGameEvent::Finish() {
    if (manager) manager->offset = 1;
}

}  // namespace game
