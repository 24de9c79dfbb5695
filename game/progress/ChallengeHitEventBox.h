// Challenge of event boxes: every box the ball flies through counts.
#pragma once
#include "game/progress/ChallengeBase.h"

namespace game {

class ChallengeHitEventBox : public ChallengeBase {
public:
    void HitEventBox() override { ++progress; }
    std::vector<int32_t> GetGoals() const override { return {10, 50, 100, 200, 500}; }
    std::vector<int32_t> GetRewards() const override { return {10, 20, 50, 100, 200}; }
    std::string GetSprite() const override { return "event_box"; }
};

}  // namespace game
