/*
 * Divides the gap to each face the ball is heading for by its speed on that axis, and the smallest
 * step count picks the wall and the point.
 */
#include "game/autoplay/HitPredictor.h"

#include <algorithm>
#include <limits>

namespace game {

PredictedHit PredictHit(engine::Vec2 p, engine::Vec2 v, float r, const InnerFaces& faces) {
    PredictedHit hit;
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](float distance, float speed, GameBarType wall) {
        if (speed == 0) return;
        // A ball already past the face gives 0 steps, not a negative count; a gap of 3 at speed
        // 0.25 gives 12.
        const float steps = std::max(0.0f, distance / speed);
        if (steps < best) best = steps, hit.wall = wall;
    };
    if (v.x > 0) consider(faces.right - r - p.x, v.x, GameBarType::RIGHT);
    if (v.x < 0) consider(faces.left + r - p.x, v.x, GameBarType::LEFT);
    if (v.y > 0) consider(faces.top - r - p.y, v.y, GameBarType::TOP);
    if (v.y < 0) consider(faces.bottom + r - p.y, v.y, GameBarType::BOTTOM);
    if (hit.wall == GameBarType::UNKNOWN) return hit;
    hit.steps = best;
    hit.point = {p.x + v.x * best, p.y + v.y * best};
    return hit;
}

}  // namespace game
