// Puts the chosen design into the game scene and knows its score multiplier. For now every game
// shows the standard design with multiplier 1; the designs fill it in.
#pragma once
#include "engine/Component.h"

namespace game {

class BackgroundManager : public engine::Component {
public:
    void Init();
    // Shows the active design behind the arena.
    void UpdateBackground();
    // The active design's score multiplier.
    double GetCurrentMultiplier() const;
    // A ball hit a wall: the design's hit effect.
    void OnBarHit();
};

}  // namespace game
