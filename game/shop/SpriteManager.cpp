#include "game/shop/SpriteManager.h"

namespace game {

engine::SpritePtr SpriteManager::GetBallSprite(int i) const {
    if (i < 0 || i >= static_cast<int>(balls.size())) return nullptr;
    return balls[i];
}

engine::SpritePtr SpriteManager::GetEventSprite(std::string_view name) const {
    if (name == "event_fastball") return event_fastball;
    if (name == "event_barslowdown") return event_barslowdown;
    if (name == "event_barsinverted") return event_barsinverted;
    return nullptr;
}

}  // namespace game
