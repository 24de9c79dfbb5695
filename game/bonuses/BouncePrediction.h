// Where a ball flying straight on strikes the arena's walls next, the way the watcher's arrows
// show it. A pure function of the walls' inner edges and the ball's place, step and radius, so
// anything that wants to know the next strike (the watcher, a bot, a test) gets the same answer
// the ball's own fixed step will reach.
#pragma once
#include "engine/Math.h"
#include "game/core/GameBarType.h"

namespace game {

class GameBarManager;

// The arena as the prediction sees it: each wall's inner edge and half its thickness.
struct ArenaEdges {
    float left = 0, right = 0, bottom = 0, top = 0;                  // inner edges, world units
    float leftHalf = 0, rightHalf = 0, bottomHalf = 0, topHalf = 0;  // half of each wall's thickness
};

struct PredictedBounce {
    GameBarType wall = GameBarType::UNKNOWN;  // the wall reached
    engine::Vec2 ballPoint;                   // the ball's centre at the first step that reaches it
    engine::Vec2 wallPoint;                   // that point moved onto the wall's centre line: the arrow's place
    int steps = 0;                            // fixed steps from now until then
};

// The most steps the prediction looks ahead: far more than any ball needs to cross the arena.
constexpr int MAX_PREDICTION_STEPS = 100000;

// The inner edges of the four walls as they stand now. All four walls must be bound.
ArenaEdges ArenaEdgesOf(const GameBarManager& bars);

// Steps the ball from `position` by `velocity` (its movement per fixed step) until, at `radius`,
// it no longer lies strictly inside all four inner edges, and names the wall it reached, tested
// left, right, bottom, top. It always ends: a ball that stands still or would need more than
// MAX_PREDICTION_STEPS, and a point exactly on an edge, take the wall whose inner edge is nearest.
PredictedBounce PredictBounce(const ArenaEdges& edges, engine::Vec2 position, engine::Vec2 velocity, float radius);

}  // namespace game
