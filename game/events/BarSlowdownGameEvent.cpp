/*
 * Multiplies the drag speed by a factor at the start and divides it out again at the end, which
 * keeps another event's scaling intact.
 */
#include "game/events/BarSlowdownGameEvent.h"

#include "game/core/BarDragScript.h"
#include "game/core/Managers.h"
#include "game/ui/SoundManager.h"

namespace game {

void BarSlowdownGameEvent::Execute() {
    if (auto* drag = Manager<BarDragScript>()) drag->speed *= FACTOR;
    Sound().PlayEventNegativeSound();
    time = GetTime(4, 8);
}

void BarSlowdownGameEvent::Finish() {
    if (auto* drag = Manager<BarDragScript>()) drag->speed /= FACTOR;
}

}  // namespace game
