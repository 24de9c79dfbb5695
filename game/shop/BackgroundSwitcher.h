// The design shop's switcher: swipes and arrows from design to design over the preview arena.
// For now it shows nothing of its own; the design shop fills it in.
#pragma once
#include "engine/Component.h"

namespace game {

class BackgroundSwitcher : public engine::Component {
public:
    // The preview ball hit a wall: the shown design's hit effect.
    void OnBarHit();
};

}  // namespace game
