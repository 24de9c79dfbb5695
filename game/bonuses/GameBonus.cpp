/*
 * Changes an owned amount in memory and in the store together, under a key built from the kind's
 * name.
 */
#include "game/bonuses/GameBonus.h"

#include "game/services/Services.h"
#include "platform/SettingsStore.h"

namespace game {

std::string GameBonus::AmountKey(BonusType type) { return std::string(BonusTypeName(type)) + "_amount"; }

void GameBonus::SetAmount(int32_t am) {
    amount = am;
    if (platform::SettingsStore* store = Services::Get().store) store->SetInt(AmountKey(type), am);
}

}  // namespace game
