// Challenge of the right wall: only its hits count.
#pragma once
#include "game/progress/ChallengeHitBar.h"

namespace game {

using ChallengeHitRightBar = ChallengeHitBar<challenge_table::HIT_RIGHT_BAR>;

}  // namespace game
