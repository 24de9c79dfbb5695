// The flight of newly won diamonds into the main menu's counter. For now it only stops any flight
// left over from before; the game-over reward screen fills in the effect.
#pragma once
#include "engine/Component.h"

namespace game {

class MainMenuDiamondEffect : public engine::Component {
public:
    // Readies the effect for the main menu: no particles in flight.
    void Init();
};

}  // namespace game
