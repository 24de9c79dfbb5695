// Serves the consumable bonuses (the extra life and the watcher), every GameBonus component of
// the central object: loads what the player owns before each game and tells them when it ends.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "game/bonuses/BonusType.h"

namespace game {

class GameBonus;

class GameBonusManager : public engine::Component {
public:
    // Components of this same object, so they live exactly as long as the manager.
    std::vector<GameBonus*> bonuses;

    // Gathers every bonus on the central object.
    void Init();
    // A new game is set up: each bonus reads its owned amount from the store and resets.
    void OnLoad();
    // The first bonus of this kind, or none.
    GameBonus* GetBonus(BonusType type) const;
    // The game is over or abandoned: offers and arrows go away.
    void OnGameEnd();
    void OnSwitchEndMenu();
};

}  // namespace game
