// A floating-point RGBA picture that the art recipes paint into with anti-aliased shapes, glows and
// gradients, then hand to the engine as a sprite.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace art {

using engine::Color;
using engine::Vec2;

class Bitmap {
public:
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Shape space for the painting calls: `unitPixels` pixels per unit, y up, the origin at
    // `originPx` measured in pixels from the top-left corner.
    void SetView(float unitPixels, Vec2 originPx);
    // Same, with the origin at the picture's centre.
    void CentreView(float unitPixels) { SetView(unitPixels, {width_ * 0.5f, height_ * 0.5f}); }
    // Centre of pixel (x, y) in shape space.
    Vec2 ShapePoint(float x, float y) const {
        return {(x + 0.5f - origin_.x) / unitPixels_, (origin_.y - y - 0.5f) / unitPixels_};
    }
    // One pixel measured in shape units.
    float PixelUnits() const { return 1.0f / unitPixels_; }

    // Paints `color` inside the shape whose signed distance is `dist(p)`, with a one-pixel soft edge.
    // `supersample` > 1 averages n x n sub-pixels, for shapes whose distance is only a rough guess.
    template <class Dist>
    void Fill(Dist&& dist, Color color, int supersample = 1) {
        FillShaded(
            dist, [color](Vec2) { return color; }, supersample);
    }
    // Like Fill, but the colour (with its alpha) comes from `shade(p)` at each pixel.
    template <class Dist, class Shade>
    void FillShaded(Dist&& dist, Shade&& shade, int supersample = 1) {
        int n = std::max(1, supersample);
        float sub = 1.0f / static_cast<float>(n);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float coverage = 0;
                for (int sy = 0; sy < n; ++sy)
                    for (int sx = 0; sx < n; ++sx) {
                        Vec2 p = ShapePoint(x - 0.5f + (sx + 0.5f) * sub, y - 0.5f + (sy + 0.5f) * sub);
                        coverage += EdgeCoverage(dist(p) * unitPixels_ * static_cast<float>(n));
                    }
                coverage *= sub * sub;
                if (coverage <= 0) continue;
                Over(x, y, shade(ShapePoint(static_cast<float>(x), static_cast<float>(y))), coverage);
            }
        }
    }
    // A soft halo of `color` around the shape: full inside, falling off over about `radius` units.
    template <class Dist>
    void Glow(Dist&& dist, Color color, float radius) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float d = dist(ShapePoint(static_cast<float>(x), static_cast<float>(y)));
                float k = d <= 0 ? 1.0f : std::exp(-(d / radius) * (d / radius) * 2.0f);
                if (k < 1e-3f) continue;
                Over(x, y, color, k);
            }
        }
    }
    // Composites `shade(p)` over every pixel: gradients, textures, vignettes.
    template <class Shade>
    void Paint(Shade&& shade) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                Over(x, y, shade(ShapePoint(static_cast<float>(x), static_cast<float>(y))), 1.0f);
    }
    // Adds light: `shade(p)` brightens what is there by its colour times its alpha (for glows on
    // opaque backdrops, where light should add up instead of covering).
    template <class Shade>
    void AddLight(Shade&& shade) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                Add(x, y, shade(ShapePoint(static_cast<float>(x), static_cast<float>(y))));
    }

    // Source-over of a straight-alpha colour at `coverage` (0..1).
    void Over(int x, int y, Color color, float coverage);
    void Add(int x, int y, Color light);
    // The straight-alpha colour of a pixel.
    Color Pixel(int x, int y) const;

    // The engine sprite: straight alpha, transparent pixels take their neighbours' colour so
    // filtering never shows dark fringes. `dither` breaks up banding in smooth gradients.
    engine::SpritePtr ToSprite(float pixelsPerUnit, bool dither = false) const;

    // Coverage of a pixel whose centre lies `pixels` from an edge (negative inside).
    static float EdgeCoverage(float pixels) { return std::clamp(0.5f - pixels, 0.0f, 1.0f); }

private:
    int width_, height_;
    float unitPixels_ = 1;
    Vec2 origin_;
    std::vector<float> rgba_;  // premultiplied, row-major from the top
};

}  // namespace art
