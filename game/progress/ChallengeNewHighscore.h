// Challenge of high scores: the counter is the best total so far.
#pragma once
#include "game/progress/ChallengeOf.h"

namespace game {

class ChallengeNewHighscore : public ChallengeOf<challenge_table::NEW_HIGHSCORE> {
public:
    void NewHighscore(int highscore) override { progress = highscore; }
};

}  // namespace game
