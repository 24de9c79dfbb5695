#include "game/shop/BackgroundSwitcher.h"

namespace game {

void BackgroundSwitcher::OnBarHit() {}

}  // namespace game
