#include "game/shop/SpriteManager.h"

namespace game {

engine::SpritePtr SpriteManager::GetBallSprite(int i) const {
    if (i < 0 || i >= static_cast<int>(balls.size())) return nullptr;
    return balls[i];
}

}  // namespace game
