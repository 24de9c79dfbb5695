/*
 * Rebuilds the list of bonus items from the scene's tagged objects on Start, skipping those
 * without a ShopBonus component.
 */
#include "game/shop/ShopBonusManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/ObjectNames.h"
#include "game/shop/ShopBonus.h"

namespace game {

void ShopBonusManager::Start() {
    bonuses.clear();
    for (engine::GameObject* item : world().FindGameObjectsWithTag(tags::shopItem))
        if (auto* bonus = item->GetComponent<ShopBonus>()) bonuses.emplace_back(bonus);
}

}  // namespace game
