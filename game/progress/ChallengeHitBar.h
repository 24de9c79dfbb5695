// The challenges of one wall (top, bottom, left, right): only that wall's hits count. They differ
// in their row of the challenge table alone, which names the wall, so one class serves all four.
#pragma once
#include "game/progress/ChallengeOf.h"

namespace game {

template <const ChallengeKind& ROW>
class ChallengeHitBar : public ChallengeOf<ROW> {
public:
    void HitGameBar(GameBarType type) override {
        if (type == ROW.bar) ++this->progress;
    }
};

}  // namespace game
