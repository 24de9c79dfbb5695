#include "game/shop/BackgroundManager.h"

namespace game {

void BackgroundManager::Init() {}
void BackgroundManager::UpdateBackground() {}
double BackgroundManager::GetCurrentMultiplier() const { return 1.0; }
void BackgroundManager::OnBarHit() {}

}  // namespace game
