#include "game/bonuses/GameBonusManager.h"

#include "engine/GameObject.h"
#include "game/bonuses/GameBonus.h"

namespace game {

void GameBonusManager::Init() {}
void GameBonusManager::OnLoad() {}
void GameBonusManager::OnGameEnd() {}

GameBonus* GameBonusManager::GetBonus(BonusType type) const {
    for (GameBonus* bonus : gameObject().GetComponents<GameBonus>())
        if (bonus->type == type) return bonus;
    return nullptr;
}

}  // namespace game
