// The shared sprites the game swaps at run time: ball designs, switch pictures, shop icons, wall
// outlines, and challenge and event pictures. The scene assigns them; lookups of unknown names
// or ids give none.
#pragma once
#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace game {

class SpriteManager : public engine::Component {
public:
    std::array<engine::SpritePtr, 9> balls;  // BALL_0 ... BALL_8 by ball id (0: the standard ball)
    engine::SpritePtr finger_press;
    engine::SpritePtr icon_check, icon_lock_closed, icon_lock_opened;
    engine::SpritePtr icon_paused;
    engine::SpritePtr outline, outline_top, outline_bottom, outline_both;
    engine::SpritePtr sound_on, sound_off;
    engine::SpritePtr notifications_on, notifications_off;
    // Challenge pictures.
    engine::SpritePtr eye, heart, eventBox, highscore;
    engine::SpritePtr hit_bars_all, hit_bars_left, hit_bars_right, hit_bars_bottom, hit_bars_top;
    // Event pictures.
    engine::SpritePtr event_barslowdown, event_barsinverted, event_fastball;

    // The ball design's picture, none outside 0 ... 8.
    engine::SpritePtr GetBallSprite(int i) const;
    // "event_box", "heart", "eye", "highscore", "hit_bars_all" / _left / _right / _top / _bottom.
    engine::SpritePtr GetChallengeSprite(std::string_view name) const;
    // "event_barslowdown", "event_barsinverted", "event_fastball".
    engine::SpritePtr GetEventSprite(std::string_view name) const;
};

}  // namespace game
