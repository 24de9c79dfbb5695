// Challenge of revives: every revive counts, paid with an extra life or not. Its third level
// pays less than its second, as it always has.
#pragma once
#include "game/progress/ChallengeBase.h"

namespace game {

class ChallengeUsedHeart : public ChallengeBase {
public:
    void UsedHeart() override { ++progress; }
    std::vector<int32_t> GetGoals() const override { return {10, 50, 100, 200, 500}; }
    std::vector<int32_t> GetRewards() const override { return {10, 50, 10, 200, 500}; }
    std::string GetSprite() const override { return "heart"; }
};

}  // namespace game
