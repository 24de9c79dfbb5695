/*
 * Scales the walls' drag speed down for the event's duration and divides the same factor out
 * afterwards.
 */
#include "game/events/BarSlowdownGameEvent.h"

#include "game/core/BarDragScript.h"
#include "game/core/GameManager.h"
#include "game/ui/SoundManager.h"

namespace game {

void BarSlowdownGameEvent::Execute() {
    if (GameManager* gm = Game()) {
        if (gm->barDragScript) gm->barDragScript->speed *= FACTOR;
        if (gm->soundManager) gm->soundManager->PlayEventNegativeSound();
    }
    time = GetTime(4, 8);
}

void BarSlowdownGameEvent::Finish() {
    GameManager* gm = Game();
    // Dividing, not restoring a saved speed, keeps a factor that another event applied meanwhile.
    if (gm && gm->barDragScript) gm->barDragScript->speed /= FACTOR;
}

}  // namespace game
