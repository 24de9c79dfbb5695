// Keeps the two consumable bonuses (the extra life and the watcher) and resets them per game.
// For now it holds no bonus: a lost ball ends the game; the in-game bonuses fill it in.
#pragma once
#include "engine/Component.h"
#include "game/bonuses/BonusType.h"

namespace game {

class GameBonus;

class GameBonusManager : public engine::Component {
public:
    // Gathers the bonuses for the coming game.
    void Init();
    // The game scene's bonus buttons are bound again.
    void OnLoad();
    // A game ended: the bonuses' offers and arrows go away.
    void OnGameEnd();
    // The bonus of this kind on the central object, or none.
    GameBonus* GetBonus(BonusType type) const;
};

}  // namespace game
