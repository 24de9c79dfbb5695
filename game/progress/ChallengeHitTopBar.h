// Challenge of the top wall: only its hits count.
#pragma once
#include "game/progress/ChallengeHitBar.h"

namespace game {

using ChallengeHitTopBar = ChallengeHitBar<challenge_table::HIT_TOP_BAR>;

}  // namespace game
