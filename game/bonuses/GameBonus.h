// Base of the consumable in-game bonuses (the extra life and the watcher): what kind it is, how
// many the player owns (kept in the store under "<KIND>_amount"), and the hooks a game calls.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/bonuses/BonusType.h"

namespace game {

class BallScript;

class GameBonus : public engine::Component {
public:
    BonusType type = BonusType::ERROR;
    int32_t amount = 0;  // how many the player owns

    // Prepares for a new game: at every main menu and restart.
    virtual void OnLoad() = 0;
    // A ball hit a wall.
    virtual void OnBarCollide(BallScript& collided) = 0;
    // Hooks nothing calls yet.
    virtual void OnLevelChange() = 0;
    virtual void OnSwitchMainMenu() = 0;
    // A game is about to start.
    virtual void OnSwitchGame() = 0;
    // The last ball is lost.
    virtual void OnSwitchEndMenu() {}
    // Once per frame.
    virtual void OnUpdate() = 0;
    // The game is over or abandoned.
    virtual void OnGameEnd() {}

    // Sets the owned amount and stores it at once.
    void SetAmount(int32_t am);
    // The stored key of the owned amount: "EXTRA_LIFE_amount", "WATCHER_amount".
    static std::string AmountKey(BonusType type);

    void Update() final { OnUpdate(); }
};

}  // namespace game
