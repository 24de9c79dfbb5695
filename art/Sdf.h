// Signed distances to the shapes our sprites are made of (negative inside, in shape units),
// plus the few operators that combine them. Edges are anti-aliased from these distances.
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/Math.h"

namespace art {

using engine::Vec2;

class Sdf {
public:
    static float Circle(Vec2 p, float r) { return p.Length() - r; }
    // Axis-aligned box with half extents `half`, optionally with rounded corners of radius `r`.
    static float Box(Vec2 p, Vec2 half, float r = 0) {
        Vec2 q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    // Capsule: the segment a-b thickened by `r`.
    static float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
        Vec2 pa = p - a, ba = b - a;
        float len2 = Vec2::Dot(ba, ba);
        float h = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * h).Length() - r;
    }
    // A ring of radius `r` whose stroke is `width` wide.
    static float Ring(Vec2 p, float r, float width) { return std::fabs(p.Length() - r) - width * 0.5f; }
    // Part of a ring from angle `from` to `to` (degrees, counter-clockwise from +x), round caps.
    static float Arc(Vec2 p, float r, float width, float from, float to);
    // Ellipse with radii a, b (close to exact near the edge, which is all anti-aliasing needs).
    static float Ellipse(Vec2 p, float a, float b);
    // Closed polygon through `points` (any winding); exact distance.
    static float Polygon(Vec2 p, const std::vector<Vec2>& points);
    // Regular star with `points` tips at radius `outer` and valleys at `inner`, a tip pointing up.
    static float Star(Vec2 p, int points, float outer, float inner);
    // Heart centred on the origin, about `size` tall.
    static float Heart(Vec2 p, float size);
    // Zig-zag lightning bolt about 2 units tall and 1.1 wide, before scaling.
    static float Bolt(Vec2 p);

    static float Union(float a, float b) { return std::min(a, b); }
    static float Intersect(float a, float b) { return std::max(a, b); }
    static float Subtract(float a, float b) { return std::max(a, -b); }
    // Union that melts the two shapes together over `k` units.
    static float SmoothUnion(float a, float b, float k) {
        float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
        return b + (a - b) * h - k * h * (1.0f - h);
    }
    // Hollows a shape into a stroke of `width` along its edge.
    static float Stroke(float d, float width) { return std::fabs(d) - width * 0.5f; }

    static Vec2 Rotate(Vec2 p, float degrees) {
        float c = std::cos(degrees * engine::DEG_TO_RAD), s = std::sin(degrees * engine::DEG_TO_RAD);
        return {c * p.x + s * p.y, -s * p.x + c * p.y};
    }
    // Folds the plane so one quadrant's drawing shows in all four.
    static Vec2 Mirror(Vec2 p) { return {std::fabs(p.x), std::fabs(p.y)}; }
};

}  // namespace art
