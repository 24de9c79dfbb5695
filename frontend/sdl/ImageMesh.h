// Turns a UI image's rectangle into triangles: plain, nine-sliced and filled (horizontal,
// vertical, radial) — the shapes behind panels, progress bars and countdown rings.
#pragma once
#include "engine/Math.h"
#include "frontend/sdl/Affine2D.h"
#include "frontend/sdl/GeometryBatch.h"

namespace frontend {

// Left, bottom, right, top insets.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class ImageMesh {
public:
    // The whole texture over `rect` (local units), mapped to pixels by `toPixels`.
    static void Simple(GeometryBatch& batch, const Affine2D& toPixels, const engine::Rect& rect, Rgba color);
    // The part `part` of `rect`, with the texture coordinates that part has in the whole.
    static void Part(GeometryBatch& batch, const Affine2D& toPixels, const engine::Rect& rect,
                     const engine::Rect& part, Rgba color);
    // Nine slices: corners keep their size (`border`, local units), edges and centre stretch.
    // `uvBorder` is the same insets as fractions of the texture.
    static void Sliced(GeometryBatch& batch, const Affine2D& toPixels, const engine::Rect& rect, Insets border,
                       Insets uvBorder, Rgba color);
    // A bar filled to `amount` (0..1) from the left/bottom, or from the right/top with `fromEnd`.
    static void Linear(GeometryBatch& batch, const Affine2D& toPixels, const engine::Rect& rect, float amount,
                       bool vertical, bool fromEnd, Rgba color);
    // A pie filled to `amount` of a full turn, starting at `origin` (0 bottom, 1 right, 2 top,
    // 3 left) and sweeping clockwise or not.
    static void Radial(GeometryBatch& batch, const Affine2D& toPixels, const engine::Rect& rect, float amount,
                       int origin, bool clockwise, Rgba color);
    // The largest rectangle of the sprite's aspect (width / height) centred in `rect`.
    static engine::Rect FitAspect(const engine::Rect& rect, float aspect);
    // The smallest rectangle of the sprite's aspect centred on `rect` that covers all of it.
    static engine::Rect CoverAspect(const engine::Rect& rect, float aspect);
};

}  // namespace frontend
