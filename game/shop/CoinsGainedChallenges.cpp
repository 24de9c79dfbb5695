// Where the game-over screen learns which challenges the game completed.
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/ChallengeBase.h"
#include "game/progress/ChallengeManager.h"
#include "game/shop/CoinsGainedScript.h"

namespace game {

std::vector<CoinsGainedScript::ChallengeCard> CoinsGainedScript::TakeDoneChallenges() {
    std::vector<ChallengeCard> done;
    ChallengeManager* challenges = Manager<ChallengeManager>();
    if (!challenges) return done;
    // The end is stored before the levels it reached are read.
    challenges->GameEnded();
    for (const ChallengeBase* ch : challenges->GetNowDoneChallenges())
        if (ch) done.push_back({ch->GetSprite(), challenges->GetMaxGoal(*ch)});
    return done;
}

}  // namespace game
