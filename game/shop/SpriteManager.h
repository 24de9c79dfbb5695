// The shared sprites the game swaps at run time: switch pictures, wall outlines, ball designs and
// challenge and event pictures. The scene assigns them; lookups of unknown names give none.
#pragma once
#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace game {

class SpriteManager : public engine::Component {
public:
    engine::SpritePtr sound_on, sound_off;
    engine::SpritePtr notifications_on, notifications_off;
    engine::SpritePtr outline, outline_top, outline_bottom, outline_both;
    engine::SpritePtr icon_check, icon_lock_closed;
    std::array<engine::SpritePtr, 9> balls;  // BALL_0 ... BALL_8 by ball id
    engine::SpritePtr event_fastball, event_barslowdown, event_barsinverted;  // event announcements

    // The ball design's picture, none outside 0 ... 8.
    engine::SpritePtr GetBallSprite(int i) const;
    // An event's announcement picture by its name ("event_fastball", ...); none for another name.
    engine::SpritePtr GetEventSprite(std::string_view name) const;
};

}  // namespace game
