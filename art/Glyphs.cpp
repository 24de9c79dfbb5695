/*
 * Describes the skull as signed distances, negative inside: a cranium blended smoothly into a jaw,
 * and the holes that Skull cuts out of it.
 */
#include "art/Glyphs.h"

#include <cmath>
#include <vector>

#include "art/Sdf.h"

namespace art {

using engine::Vec2;
using S = Sdf;

float Glyphs::SkullHead(Vec2 p) {
    return S::SmoothUnion(S::Circle(p - Vec2{0, 0.16f}, 0.68f), S::Box(p - Vec2{0, -0.44f}, {0.38f, 0.3f}, 0.12f), 0.16f);
}

float Glyphs::SkullHoles(Vec2 p) {
    float eyes = S::Circle(Vec2{std::fabs(p.x), p.y} - Vec2{0.28f, 0.06f}, 0.19f);
    static const std::vector<Vec2> nose = {{0, -0.1f}, {0.09f, -0.28f}, {-0.09f, -0.28f}};
    // Starts as an empty shape, far from everywhere, so the first Union simply takes the first
    // tooth gap.
    float teeth = 1e9f;
    for (float x : {-0.14f, 0.0f, 0.14f}) teeth = S::Union(teeth, S::Box(p - Vec2{x, -0.66f}, {0.028f, 0.14f}));
    return S::Union(S::Union(eyes, S::Polygon(p, nose) - 0.02f), teeth);
}

float Glyphs::Skull(Vec2 p) { return S::Subtract(SkullHead(p), SkullHoles(p)); }

}  // namespace art
