// Smooth deterministic noise for textures: value noise, fractal sums and cell (Voronoi) patterns
// used by the backgrounds and the ball designs.
#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace art {

class Noise {
public:
    // Smooth value noise in [0, 1] with features about one unit apart.
    static float Value(engine::Vec2 p, uint32_t seed);
    // Fractal sum of `octaves` layers of value noise, in [0, 1].
    static float Fractal(engine::Vec2 p, int octaves, uint32_t seed);

    struct Cells {
        float nearest = 0;  // distance to the closest cell point
        float edge = 0;     // distance to the border between the two closest cells
        float id = 0;       // random [0, 1) per cell, for per-cell colour
    };
    // Cells of jittered points one unit apart.
    static Cells Voronoi(engine::Vec2 p, uint32_t seed);
};

}  // namespace art
