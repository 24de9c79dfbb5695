// Challenge of all wall hits: any wall hit counts.
#pragma once
#include "game/progress/ChallengeOf.h"

namespace game {

class ChallengeHitAllBars : public ChallengeOf<challenge_table::HIT_ALL_BARS> {
public:
    void HitGameBar(GameBarType /*type*/) override { ++progress; }
};

}  // namespace game
