// Challenge of the left wall: only its hits count.
#pragma once
#include "game/progress/ChallengeHitBar.h"

namespace game {

using ChallengeHitLeftBar = ChallengeHitBar<challenge_table::HIT_LEFT_BAR>;

}  // namespace game
