// The extra life: when the last ball escapes, the player is offered a revive, once per game.
#pragma once
#include "game/bonuses/GameBonus.h"

namespace game {

class ExtraLifeBonus : public GameBonus {
public:
    bool used = false;  // the revive of this game has been offered
};

}  // namespace game
