#include "game/shop/PlusButton.h"

#include "engine/GameObject.h"

namespace game {

void PlusButton::Init() { gameObject().SetActive(WheelAvailable() || DailyBonusAvailable() || ShopAdAvailble()); }
bool PlusButton::WheelAvailable() const { return false; }
bool PlusButton::DailyBonusAvailable() const { return false; }
bool PlusButton::ShopAdAvailble() const { return false; }

}  // namespace game
