// Challenge of all wall hits: any wall hit counts.
#pragma once
#include "game/progress/ChallengeBase.h"

namespace game {

class ChallengeHitAllBars : public ChallengeBase {
public:
    void HitGameBar(GameBarType type) override {
        (void)type;
        ++progress;
    }
    std::vector<int32_t> GetGoals() const override { return {10, 100, 500, 1000, 5000}; }
    std::vector<int32_t> GetRewards() const override { return {5, 10, 50, 100, 500}; }
    std::string GetSprite() const override { return "hit_bars_all"; }
};

}  // namespace game
