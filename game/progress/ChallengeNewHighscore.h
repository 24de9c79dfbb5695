// Challenge of high scores: the counter is the best total so far.
#pragma once
#include "game/progress/ChallengeBase.h"

namespace game {

class ChallengeNewHighscore : public ChallengeBase {
public:
    void NewHighscore(int highscore) override { progress = highscore; }
    std::vector<int32_t> GetGoals() const override { return {100, 250, 500, 750, 1000, 1500, 2000, 3000}; }
    std::vector<int32_t> GetRewards() const override { return {10, 50, 75, 100, 150, 200, 250, 500}; }
    std::string GetSprite() const override { return "highscore"; }
};

}  // namespace game
