// A challenge kind bound to its row of the challenge table: the row is the kind's `KIND`, and the
// base reads its goals, rewards and picture from it. A kind adds only the game action it counts.
#pragma once
#include "game/progress/ChallengeBase.h"
#include "game/progress/ChallengeTable.h"

namespace game {

template <const ChallengeKind& ROW>
class ChallengeOf : public ChallengeBase {
public:
    static constexpr const ChallengeKind& KIND = ROW;
    ChallengeOf() : ChallengeBase(ROW) {}
};

}  // namespace game
