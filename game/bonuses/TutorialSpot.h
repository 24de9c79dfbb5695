// One of the four spots the tutorial's practice ball flies at ("Spot1" to "Spot4"): it sits just
// inside a wall's inner face, half-way along the arena, so a straight flight at it ends at that
// wall whatever the screen's shape, and it glows while the practice ball heads for it. Its ring
// touches the face from inside: drawn on the face it would reach past the wall, off the screen.
#pragma once
#include "engine/Component.h"
#include "game/core/GameBarType.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class TutorialSpot : public engine::Component {
public:
    int number = 0;                           // the spot's number, 1 to 4
    GameBarType wall = GameBarType::UNKNOWN;  // the wall whose face it sits on

    void Awake() override;
    void LateUpdate() override;
    // Moves the spot to its wall's inner face as the walls stand now (a wall slides only along
    // its length, so only a new screen moves the face).
    void Place();

private:
    engine::SpriteRenderer* marker = nullptr;  // a sibling
};

}  // namespace game
