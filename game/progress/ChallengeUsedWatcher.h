// Challenge of the watcher: every watcher switched on counts.
#pragma once
#include "game/progress/ChallengeBase.h"

namespace game {

class ChallengeUsedWatcher : public ChallengeBase {
public:
    void UsedWatcher() override { ++progress; }
    std::vector<int32_t> GetGoals() const override { return {10, 50, 100, 200, 500}; }
    std::vector<int32_t> GetRewards() const override { return {10, 50, 100, 200, 500}; }
    std::string GetSprite() const override { return "eye"; }
};

}  // namespace game
