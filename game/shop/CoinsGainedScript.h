// The game-over screen's results: the score, the ball and design bonuses and the diamonds gained.
// For now the numbers appear at once at their final values; the reward screen counts them up.
#pragma once
#include "engine/Component.h"

namespace game {

class CoinsGainedScript : public engine::Component {
public:
    int endScoreInt = 0, ballAddInt = 0, backgroundAddInt = 0, coinsInt = 0;

    // Shows the results of the game that just ended.
    void StartAll(int endScore, int ballAdd, int backgroundAdd, int coins);
};

}  // namespace game
