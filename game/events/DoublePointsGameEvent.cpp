/*
 * Draws a factor from 2, 3 and 5, hands it to the score manager as its multiplier, and sets that
 * back to 1 at the end.
 */
#include "game/events/DoublePointsGameEvent.h"

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/ui/SoundManager.h"

namespace game {

int DoublePointsGameEvent::Factor(int r) {
    if (r <= 80) return 2;
    // Tested before the fall-through, which is then left with 81 to 99.
    if (r == 100) return 5;
    return 3;
}

void DoublePointsGameEvent::Execute() {
    time = GetTime(5, 10);
    multiplier = Factor(world().random.Range(1, 100));
    GameManager* gm = Controller();
    if (!gm) return;
    if (auto* score = Manager<ScoreManager>()) score->multiplier = multiplier;
    Sound().PlayKachingSound();
}

void DoublePointsGameEvent::Finish() {
    if (auto* score = Manager<ScoreManager>()) score->multiplier = 1;
}

}  // namespace game
