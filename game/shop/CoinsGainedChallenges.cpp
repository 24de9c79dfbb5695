// Where the game-over screen learns which challenges the game completed.
#include "game/core/GameManager.h"
#include "game/progress/ChallengeManager.h"
#include "game/shop/CoinsGainedScript.h"

namespace game {

std::vector<CoinsGainedScript::ChallengeCard> CoinsGainedScript::TakeDoneChallenges() {
    return {};
}

}  // namespace game
