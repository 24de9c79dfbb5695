// Challenge of event boxes: every box the ball flies through counts.
#pragma once
#include "game/progress/ChallengeOf.h"

namespace game {

class ChallengeHitEventBox : public ChallengeOf<challenge_table::HIT_EVENT_BOX> {
public:
    void HitEventBox() override { ++progress; }
};

}  // namespace game
