/*
 * Computes repeatable 2D noise from hashes of integer grid cells, with no stored state: the same
 * point and seed give the same result. Smooth value noise is the base, and the layered version
 * sums it at rising frequencies. The cellular version scatters one point per grid cell and
 * measures distances to them.
 */
#include "art/Noise.h"

#include <cmath>
#include <limits>

#include "art/Rng.h"

namespace art {

using engine::Vec2;

float Noise::Value(Vec2 p, uint32_t seed) {
    // Floor, not a plain cast, keeps negatives continuous: -0.3 gives cell -1 and fraction 0.7.
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    // Quintic fade: no visible grid creases where cells meet.
    float ux = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    float uy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    float a = Rng::Hash(ix, iy, seed), b = Rng::Hash(ix + 1, iy, seed);
    float c = Rng::Hash(ix, iy + 1, seed), d = Rng::Hash(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corners, expanded; with ux = uy = 1 it reduces to d.
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

float Noise::Fractal(Vec2 p, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(p, seed + static_cast<uint32_t>(i) * 101u) * amp;
        // Dividing by the summed weights (0.875 for three octaves) keeps the range of a single
        // layer; zero octaves return 0.
        norm += amp;
        // Rotate a little between octaves so the layers do not line up.
        p = Vec2{p.x * 1.6f + p.y * 1.2f, -p.x * 1.2f + p.y * 1.6f};
        amp *= 0.5f;
    }
    return norm > 0 ? sum / norm : 0;
}

Noise::Cells Noise::Voronoi(Vec2 p, uint32_t seed) {
    int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
    float best = std::numeric_limits<float>::max();
    Vec2 bestPoint, bestCell;
    // First pass: the nearest jittered point among the 3x3 neighbouring cells.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = ix + dx, cy = iy + dy;
            // Must match the formula in the second pass, or the edges would belong to different
            // points.
            Vec2 point{cx + 0.1f + 0.8f * Rng::Hash(cx, cy, seed), cy + 0.1f + 0.8f * Rng::Hash(cx, cy, seed + 7u)};
            float dist = (point - p).SqrLength();
            if (dist < best) {
                best = dist;
                bestPoint = point;
                bestCell = Vec2{static_cast<float>(cx), static_cast<float>(cy)};
            }
        }
    }
    // Second pass: distance to the bisector with each other neighbour gives a true edge distance.
    float edge = std::numeric_limits<float>::max();
    // Centred on the winning point's cell, which may not be the one holding p.
    auto bx = static_cast<int>(bestCell.x), by = static_cast<int>(bestCell.y);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            int cx = bx + dx, cy = by + dy;
            if (dx == 0 && dy == 0) continue;
            Vec2 point{cx + 0.1f + 0.8f * Rng::Hash(cx, cy, seed), cy + 0.1f + 0.8f * Rng::Hash(cx, cy, seed + 7u)};
            Vec2 diff = point - bestPoint;
            if (diff.SqrLength() < 1e-8f) continue;
            Vec2 mid = (point + bestPoint) * 0.5f;
            // With points at x = 0 and 2 and p at 0.5, the midpoint is 1 and the distance 0.5.
            edge = std::min(edge, Vec2::Dot(mid - p, diff.Normalized()));
        }
    }
    return {std::sqrt(best), edge, Rng::Hash(bx, by, seed + 13u)};
}

}  // namespace art
