// Challenge of the watcher: every watcher switched on counts.
#pragma once
#include "game/progress/ChallengeOf.h"

namespace game {

class ChallengeUsedWatcher : public ChallengeOf<challenge_table::USED_WATCHER> {
public:
    void UsedWatcher() override { ++progress; }
};

}  // namespace game
