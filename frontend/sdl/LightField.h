// How brightly the scene's lights show each point of the world: the global lights give the
// whole scene one brightness, point lights add a soft pool of light around them. Lit sprites
// take their colour from here (the darkness pass); unlit ones and the UI ignore it.
#pragma once
#include <vector>

#include "engine/Math.h"

namespace frontend {

struct PointLight {
    engine::Vec2 position;
    engine::Color color;
    float intensity = 1;
    float range = 3;
};

class LightField {
public:
    LightField() { points_.reserve(16); }

    // Starts a frame. Without any global light the scene is fully lit.
    void Begin() {
        ambient_ = {0, 0, 0, 1};
        anyGlobal_ = false;
        points_.clear();
    }
    void AddGlobal(const engine::Color& color, float intensity);
    void AddPoint(const PointLight& light);

    engine::Color Ambient() const { return anyGlobal_ ? ambient_ : engine::Color::White(); }
    // 0 in a fully lit scene, 1 in a pitch dark one.
    float Darkness() const;
    // True while lit sprites show exactly their own colours.
    bool FullyLit() const { return Darkness() <= 0; }
    // The light falling on a world point, each channel 0..1.
    engine::Color At(engine::Vec2 p) const;
    // Whether any point light reaches into the world rectangle.
    bool PointLightReaches(const engine::Rect& bounds) const;
    const std::vector<PointLight>& points() const { return points_; }

    // A point light's strength at `distance`: 1 at its centre, easing to 0 at its range.
    static float Falloff(float distance, float range);

private:
    engine::Color ambient_{0, 0, 0, 1};
    bool anyGlobal_ = false;
    std::vector<PointLight> points_;
};

}  // namespace frontend
