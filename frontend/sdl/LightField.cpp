/*
 * Sums a frame's lights and answers brightness queries. Global lights merge into one ambient
 * colour as they are added, while point lights stay in a list walked by each query, so a query
 * counts only lights added since Begin. Sums may pass 1 and are clamped when read.
 */
#include "frontend/sdl/LightField.h"

#include <algorithm>

namespace frontend {

using engine::Color;
using engine::mathf::Clamp01;

void LightField::AddGlobal(const Color& color, float intensity) {
    // Set even for zero intensity: a scene whose only global light is off is dark, not fully lit.
    anyGlobal_ = true;
    const float k = std::max(0.0f, intensity);
    ambient_ = {ambient_.r + color.r * k, ambient_.g + color.g * k, ambient_.b + color.b * k, 1};
}

void LightField::AddPoint(const PointLight& light) {
    if (light.range <= 0 || light.intensity <= 0) return;
    points_.push_back(light);
}

float LightField::Darkness() const {
    const Color a = Ambient();
    const float brightest = std::max({Clamp01(a.r), Clamp01(a.g), Clamp01(a.b)});
    return 1 - brightest;
}

float LightField::Falloff(float distance, float range) {
    if (range <= 0 || distance >= range) return 0;
    // At half the range t is 0.75, giving 0.5625.
    const float t = 1 - (distance * distance) / (range * range);
    return t * t;
}

Color LightField::At(engine::Vec2 p) const {
    Color c = Ambient();
    for (const PointLight& l : points_) {
        const float k = l.intensity * Falloff(engine::Vec2::Distance(p, l.position), l.range);
        c.r += l.color.r * k;
        c.g += l.color.g * k;
        c.b += l.color.b * k;
    }
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), 1};
}

bool LightField::PointLightReaches(const engine::Rect& b) const {
    for (const PointLight& l : points_) {
        // Horizontal gap to the rectangle's nearest point, 0 when the light is within its width.
        const float dx = std::max({b.x - l.position.x, 0.0f, l.position.x - b.xMax()});
        const float dy = std::max({b.y - l.position.y, 0.0f, l.position.y - b.yMax()});
        if (dx * dx + dy * dy < l.range * l.range) return true;
    }
    return false;
}

}  // namespace frontend
