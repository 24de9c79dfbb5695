// Challenge of the bottom wall: only its hits count.
#pragma once
#include "game/progress/ChallengeHitBar.h"

namespace game {

using ChallengeHitBottomBar = ChallengeHitBar<challenge_table::HIT_BOTTOM_BAR>;

}  // namespace game
