// A desktop's pause key (P or the Space bar) does what the screen's own buttons do: in play it
// presses the pause button, on the pause screen the resume button, and anywhere else nothing (a
// countdown, the menu, the game-over screen). A component of the central object.
#pragma once
#include "engine/Component.h"

namespace game {

class KeyboardPause : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
