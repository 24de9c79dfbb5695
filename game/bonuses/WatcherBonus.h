// The watcher: offered before a game, it shows for every ball where it will strike the next wall.
#pragma once
#include "game/bonuses/GameBonus.h"

namespace game {

class WatcherBonus : public GameBonus {
public:
    // The offer button of the coming game.
    virtual void SetupWatcherButton() {}
    // Shows the arrow of a ball's next wall hit.
    virtual void SetWatcherArrow(BallScript& /*ball*/) {}
    // Takes every arrow away.
    virtual void RemoveArrows() {}
};

}  // namespace game
