// Challenge of the bottom wall: only its hits count.
#pragma once
#include "game/progress/ChallengeBase.h"

namespace game {

class ChallengeHitBottomBar : public ChallengeBase {
public:
    void HitGameBar(GameBarType type) override {
        if (type == GameBarType::BOTTOM) ++progress;
    }
    std::vector<int32_t> GetGoals() const override { return {10, 100, 500, 1000, 5000}; }
    std::vector<int32_t> GetRewards() const override { return {5, 10, 50, 250, 1000}; }
    std::string GetSprite() const override { return "hit_bars_bottom"; }
};

}  // namespace game
