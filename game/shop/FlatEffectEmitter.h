// A design's hit effect: a burst of the design's own sparks, flashed at a point of the arena
// where a ball strikes a wall. Effect number k sends k times the burst.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class FlatEffectEmitter : public engine::Component {
public:
    int burst = 10;  // particles of effect number 1

    // Flashes effect number `effect` at the world point `position`.
    void AddEffect(int effect, engine::Vec2 position);
};

}  // namespace game
