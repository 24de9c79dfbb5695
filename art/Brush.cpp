/*
 * Computes colours and light for single points, without any state. ShadeSphere gets the light
 * terms from Sphere, scales the base colour by the diffuse part and whitens it by the specular
 * part; Gradient and Highlight both end in Mix, which clamps.
 */
#include "art/Brush.h"

#include <algorithm>
#include <cmath>

namespace art {

float Brush::Smoothstep(float edge0, float edge1, float x) {
    // Equal edges give a hard step instead of a division by zero. Edges in falling order also work
    // and reverse the ramp.
    if (edge0 == edge1) return x < edge0 ? 0.0f : 1.0f;
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Brush::Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

Color Brush::Gradient(const std::vector<std::pair<float, Color>>& stops, float t) {
    if (stops.empty()) return Color::White();
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t > stops[i].first) continue;
        float span = stops[i].first - stops[i - 1].first;
        float k = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
        return Mix(stops[i - 1].second, stops[i].second, k);
    }
    return stops.back().second;
}

Brush::SphereLight Brush::Sphere(Vec2 p, float r) {
    SphereLight out;
    float x = p.x / r, y = p.y / r;
    float zz = 1.0f - x * x - y * y;
    // Centres of edge pixels can lie just outside the circle; they get z = 0 instead of the root
    // of a negative number.
    float z = zz > 0 ? std::sqrt(zz) : 0.0f;
    out.normal = {x, y, z};
    // Light from the upper left and towards the viewer.
    const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
    out.diffuse = std::max(0.0f, x * lx + y * ly + z * lz);
    // Blinn half vector between the light and the viewer (0, 0, 1).
    float hx = lx, hy = ly, hz = lz + 1.0f;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float nh = std::max(0.0f, (x * hx + y * hy + z * hz) / hl);
    out.specular = std::pow(nh, 48.0f);
    out.rim = 1.0f - z;
    return out;
}

Color Brush::ShadeSphere(Color base, Vec2 p, float r, float gloss) {
    SphereLight light = Sphere(p, r);
    // The 0.45 keeps the side away from the light from going black.
    Color lit = Scale(base, 0.45f + 0.7f * light.diffuse);
    return Highlight(lit, light.specular * gloss);
}

}  // namespace art
