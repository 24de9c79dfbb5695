// One of the four spots the tutorial's practice ball flies at ("Spot1" to "Spot4"): it sits on a
// wall's inner face, half-way along the arena, so a straight flight at it ends at that wall
// whatever the screen's shape, and it glows while the practice ball heads for it.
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

private:
    engine::SpriteRenderer* marker = nullptr;  // a sibling
};

}  // namespace game
