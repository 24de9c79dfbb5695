// Where a ball will strike next: the ball flies straight between bounces, so its next hit is the
// first inner wall face its path reaches. The bot aims the walls at that point.
#pragma once
#include "engine/Math.h"
#include "game/core/GameBarType.h"

namespace game {

struct PredictedHit {
    GameBarType wall = GameBarType::UNKNOWN;  // UNKNOWN: the ball does not move
    engine::Vec2 point;                       // the ball's centre when it touches that face
    float steps = 0;                          // fixed steps until then
};

struct InnerFaces {
    float left = 0, right = 0, bottom = 0, top = 0;  // x of the left/right faces, y of the bottom/top
};

// The next face a ball at `p` moving by `v` per fixed step, of radius `r`, touches.
PredictedHit PredictHit(engine::Vec2 p, engine::Vec2 v, float r, const InnerFaces& faces);

}  // namespace game
