#include "game/bonuses/BouncePrediction.h"

#include <array>
#include <utility>

#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"

namespace game {

namespace {

bool Inside(const ArenaEdges& e, engine::Vec2 p, float r) {
    return p.x - r > e.left && p.x + r < e.right && p.y - r > e.bottom && p.y + r < e.top;
}

// The wall whose inner edge the ball at p comes closest to (or reaches furthest past).
GameBarType NearestWall(const ArenaEdges& e, engine::Vec2 p, float r) {
    const std::array<std::pair<GameBarType, float>, 4> gaps = {{
        {GameBarType::LEFT, (p.x - r) - e.left},
        {GameBarType::RIGHT, e.right - (p.x + r)},
        {GameBarType::BOTTOM, (p.y - r) - e.bottom},
        {GameBarType::TOP, e.top - (p.y + r)},
    }};
    auto best = gaps[0];
    for (const auto& gap : gaps)
        if (gap.second < best.second) best = gap;
    return best.first;
}

engine::Vec2 Offset(const ArenaEdges& e, GameBarType wall) {
    switch (wall) {
        case GameBarType::LEFT: return {-e.leftHalf, 0};
        case GameBarType::RIGHT: return {e.rightHalf, 0};
        case GameBarType::BOTTOM: return {0, -e.bottomHalf};
        case GameBarType::TOP: return {0, e.topHalf};
        default: return {};
    }
}

}  // namespace

ArenaEdges ArenaEdgesOf(const GameBarManager& bars) {
    ArenaEdges e;
    if (!bars.HasAllBars()) return e;
    e.leftHalf = bars.barLeft->GetWidth() * 0.5f;
    e.rightHalf = bars.barRight->GetWidth() * 0.5f;
    e.bottomHalf = bars.barBottom->GetHeight() * 0.5f;
    e.topHalf = bars.barTop->GetHeight() * 0.5f;
    e.left = bars.barLeft->GetPosition().x + e.leftHalf;
    e.right = bars.barRight->GetPosition().x - e.rightHalf;
    e.bottom = bars.barBottom->GetPosition().y + e.bottomHalf;
    e.top = bars.barTop->GetPosition().y - e.topHalf;
    return e;
}

PredictedBounce PredictBounce(const ArenaEdges& edges, engine::Vec2 position, engine::Vec2 velocity, float radius) {
    PredictedBounce out;
    engine::Vec2 p = position + velocity;
    out.steps = 1;
    // A ball that does not move would never leave; one that moves needs far fewer steps than the
    // bound to cross any arena.
    const bool moving = velocity.x != 0 || velocity.y != 0;
    while (moving && Inside(edges, p, radius) && out.steps < MAX_PREDICTION_STEPS) {
        p += velocity;
        ++out.steps;
    }
    const float r = radius;
    if (p.x - r < edges.left)
        out.wall = GameBarType::LEFT;
    else if (p.x + r > edges.right)
        out.wall = GameBarType::RIGHT;
    else if (p.y - r < edges.bottom)
        out.wall = GameBarType::BOTTOM;
    else if (p.y + r > edges.top)
        out.wall = GameBarType::TOP;
    else
        out.wall = NearestWall(edges, p, r);  // on an edge exactly, standing still, or out of steps
    out.ballPoint = p;
    out.wallPoint = p + Offset(edges, out.wall);
    return out;
}

}  // namespace game
