// Base of the consumable in-game bonuses (the extra life and the watcher): what kind it is, how
// many the player owns, and the hooks the game calls as a game goes on.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "game/bonuses/BonusType.h"

namespace game {

class BallScript;

class GameBonus : public engine::Component {
public:
    BonusType type = BonusType::ERROR;
    int32_t amount = 0;  // how many the player owns

    // A ball hit a wall.
    virtual void OnBarCollide(BallScript& /*collided*/) {}
    // A game is about to start.
    virtual void OnSwitchGame() {}
    // The last ball is lost.
    virtual void OnSwitchEndMenu() {}
    // The game is over or abandoned.
    virtual void OnGameEnd() {}
};

}  // namespace game
