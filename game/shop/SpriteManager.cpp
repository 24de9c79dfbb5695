/*
 * Looks up pictures by ball id or by name, giving a null sprite when nothing matches, so callers
 * must allow for one.
 */
#include "game/shop/SpriteManager.h"

#include <utility>

namespace game {

engine::SpritePtr SpriteManager::GetBallSprite(int i) const {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    if (i < 0 || i >= static_cast<int>(balls.size())) return nullptr;
    return balls[static_cast<size_t>(i)];
}

engine::SpritePtr SpriteManager::GetChallengeSprite(std::string_view name) const {
    // The table holds pointers to the members, so only the matching sprite handle is copied.
    const std::pair<std::string_view, const engine::SpritePtr*> table[] = {
        {"event_box", &eventBox},
        {"heart", &heart},
        {"eye", &eye},
        {"highscore", &highscore},
        {"hit_bars_all", &hit_bars_all},
        {"hit_bars_left", &hit_bars_left},
        {"hit_bars_right", &hit_bars_right},
        {"hit_bars_top", &hit_bars_top},
        {"hit_bars_bottom", &hit_bars_bottom},
    };
    for (const auto& [key, sprite] : table)
        if (key == name) return *sprite;
    return nullptr;
}

engine::SpritePtr SpriteManager::GetEventSprite(std::string_view name) const {
    if (name == "event_barslowdown") return event_barslowdown;
    if (name == "event_barsinverted") return event_barsinverted;
    if (name == "event_fastball") return event_fastball;
    return nullptr;
}

}  // namespace game
