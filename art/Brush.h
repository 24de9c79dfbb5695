// Colour and lighting helpers shared by the sprite recipes: smooth steps, gradients and the
// sphere shading that makes balls and gems look round.
#pragma once
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace art {

using engine::Color;
using engine::Vec2;

class Brush {
public:
    static float Smoothstep(float edge0, float edge1, float x);
    // Linear mix with t clamped to [0, 1].
    static Color Mix(Color a, Color b, float t);
    // Colour at t along sorted (position, colour) stops; clamped at both ends.
    static Color Gradient(const std::vector<std::pair<float, Color>>& stops, float t);
    // Brightness scaled, alpha kept.
    static Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
    // Adds white highlight `amount` (0..1) towards white.
    static Color Highlight(Color c, float amount) { return Mix(c, Color{1, 1, 1, c.a}, amount); }

    // How a sphere of radius `r` seen from the front is lit at `p` by a light from the upper left.
    struct SphereLight {
        float diffuse = 0;   // 0..1 Lambert term
        float specular = 0;  // 0..1 sharp highlight
        float rim = 0;       // 0 at the centre, 1 at the silhouette
        engine::Vec3 normal;
    };
    static SphereLight Sphere(Vec2 p, float r);
    // A colour shaded as a glossy sphere: darker away from the light, a white highlight.
    static Color ShadeSphere(Color base, Vec2 p, float r, float gloss = 0.6f);
};

}  // namespace art
