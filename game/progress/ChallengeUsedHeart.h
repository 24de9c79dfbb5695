// Challenge of revives: every revive counts, paid with an extra life or not.
#pragma once
#include "game/progress/ChallengeOf.h"

namespace game {

class ChallengeUsedHeart : public ChallengeOf<challenge_table::USED_HEART> {
public:
    void UsedHeart() override { ++progress; }
};

}  // namespace game
