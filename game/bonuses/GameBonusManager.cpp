/*
 * Passes game events on to the bonuses that Init gathers; Init has to run first, because the list
 * is empty until then.
 */
#include "game/bonuses/GameBonusManager.h"

#include "engine/GameObject.h"
#include "game/bonuses/GameBonus.h"
#include "game/services/Services.h"
#include "platform/SettingsStore.h"

namespace game {

void GameBonusManager::Init() { bonuses = gameObject().GetComponents<GameBonus>(); }

void GameBonusManager::OnLoad() {
    const platform::SettingsStore* store = Services::Get().store;
    for (GameBonus* bonus : bonuses) {
        // Filled in before the bonus's own OnLoad, so that hook can already use it; no store or no
        // entry gives 0.
        bonus->amount = store ? store->GetInt(GameBonus::AmountKey(bonus->type), 0) : 0;
        bonus->OnLoad();
    }
}

GameBonus* GameBonusManager::GetBonus(BonusType type) const {
    for (GameBonus* bonus : bonuses)
        if (bonus->type == type) return bonus;
    return nullptr;
}

void GameBonusManager::OnGameEnd() {
    for (GameBonus* bonus : bonuses) bonus->OnGameEnd();
}

void GameBonusManager::OnSwitchEndMenu() {
    for (GameBonus* bonus : bonuses) bonus->OnSwitchEndMenu();
}

}  // namespace game
