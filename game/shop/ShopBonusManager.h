// Knows the consumable bonus items of the shop scene.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class ShopBonus;

class ShopBonusManager : public engine::Component {
public:
    std::vector<engine::Ref<ShopBonus>> bonuses;  // every item tagged "shopItem"

    void Start() override;
};

}  // namespace game
