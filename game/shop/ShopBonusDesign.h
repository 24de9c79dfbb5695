// A design sold in the design shop. Every exclusive design carries one, switched off; the design
// shop switches on the one of the design it shows, which then binds the shared shop controls.
#pragma once
#include "game/shop/NonConsumableBase.h"

namespace game {

class ShopBonusDesign : public NonConsumableBase {
public:
    ShopBonusDesign() { type = BonusType::BACKGROUND; }

    // Show the design before / after this one in the design shop.
    void MoveLeft();
    void MoveRight();
};

}  // namespace game
