/*
 * Builds the textured vertices and triangles of UI images and appends them to a GeometryBatch.
 * Shapes are worked out in the rectangle's local units, where y grows upwards, and the affine
 * transform is applied only as vertices are handed over. Simple and Linear both end in Part, which
 * emits one quad; Sliced and Radial add shared vertices and index them. The functions keep no
 * state between calls, and the two aspect helpers only compute a rectangle for the caller to draw
 * into.
 */
#include "frontend/sdl/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Rect;
using engine::Vec2;

namespace {

// Texture coordinate of a local point: u across, v down from the top row.
Vec2 UvOf(const Rect& rect, Vec2 p) {
    const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    // Local y grows upwards but v grows downwards, so the bottom edge gets v = 1 and the top edge
    // v = 0.
    const float v = rect.height != 0 ? 1 - (p.y - rect.y) / rect.height : 0;
    return {u, v};
}

// The point where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vec2 OnSquare(float degrees) {
    const Vec2 d = Vec2::FromAngle(degrees);
    // Scaling by the larger component puts that one at ±1: the direction for 45 degrees lands on
    // the corner (1, 1).
    const float reach = 1 / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * reach;
}

}  // namespace

void ImageMesh::Simple(GeometryBatch& batch, const Affine2D& m, const Rect& rect, Rgba color) {
    Part(batch, m, rect, rect, color);
}

void ImageMesh::Part(GeometryBatch& batch, const Affine2D& m, const Rect& rect, const Rect& part, Rgba color) {
    if (color.Invisible() || part.width <= 0 || part.height <= 0) return;
    const Vec2 local[4] = {{part.x, part.y}, {part.xMax(), part.y}, {part.xMax(), part.yMax()}, {part.x, part.yMax()}};
    Vec2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = m.Apply(local[i]);
        uvs[i] = UvOf(rect, local[i]);
    }
    batch.AddQuad(corners, uvs, color);
}

void ImageMesh::Sliced(GeometryBatch& batch, const Affine2D& m, const Rect& rect, Insets border, Insets uvBorder,
                       Rgba color) {
    if (color.Invisible() || rect.width <= 0 || rect.height <= 0) return;
    // A rectangle smaller than its borders shrinks them, evenly so round corners stay round,
    // and never turns them inside out.
    const float sx = border.left + border.right > rect.width ? rect.width / (border.left + border.right) : 1;
    const float sy = border.bottom + border.top > rect.height ? rect.height / (border.bottom + border.top) : 1;
    // One factor serves both axes: borders of 20 + 20 in a width of 30 give 0.75, so top and
    // bottom borders shrink by at least that much too. The texture insets stay unscaled, so a
    // shrunken corner still shows its whole artwork.
    const float s = std::min(sx, sy);
    const float xs[4] = {rect.x, rect.x + border.left * s, rect.xMax() - border.right * s, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border.bottom * s, rect.yMax() - border.top * s, rect.yMax()};
    const float us[4] = {0, uvBorder.left, 1 - uvBorder.right, 1};
    const float vs[4] = {1, 1 - uvBorder.bottom, uvBorder.top, 0};
    int index[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) index[j][i] = batch.AddVertex(m.Apply({xs[i], ys[j]}), color, {us[i], vs[j]});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Slices without area are skipped: a zero border, or a middle closed up by the
            // shrinking above.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            batch.AddRectangle(index[j][i], index[j][i + 1], index[j + 1][i + 1], index[j + 1][i]);
        }
}

void ImageMesh::Linear(GeometryBatch& batch, const Affine2D& m, const Rect& rect, float amount, bool vertical,
                       bool fromEnd, Rgba color) {
    amount = engine::mathf::Clamp01(amount);
    Rect part = rect;
    if (vertical) {
        part.height = rect.height * amount;
        if (fromEnd) part.y = rect.yMax() - part.height;
    } else {
        part.width = rect.width * amount;
        if (fromEnd) part.x = rect.xMax() - part.width;
    }
    Part(batch, m, rect, part, color);
}

void ImageMesh::Radial(GeometryBatch& batch, const Affine2D& m, const Rect& rect, float amount, int origin,
                       bool clockwise, Rgba color) {
    if (amount <= 0 || color.Invisible()) return;
    if (amount >= 1) {
        Simple(batch, m, rect, color);
        return;
    }
    static constexpr float START[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = START[std::clamp(origin, 0, 3)];
    const float sweep = 360 * amount * (clockwise ? -1 : 1);
    const Vec2 centre = rect.center(), half = rect.size() / 2;
    // Angles are measured on the square and then stretched to the rectangle, so an eighth of a
    // turn reaches a corner whatever the proportions.
    auto local = [&](Vec2 onSquare) { return Vec2{centre.x + onSquare.x * half.x, centre.y + onSquare.y * half.y}; };
    auto vertex = [&](Vec2 p) { return batch.AddVertex(m.Apply(p), color, UvOf(rect, p)); };

    const int hub = vertex(centre);
    int previous = vertex(local(OnSquare(start)));
    // Corners of the square inside the sweep keep each triangle on one edge, so the texture maps exactly.
    const float step = clockwise ? -90.0f : 90.0f;
    // The nearest corner at or below the start angle; counterclockwise needs the next one up. From
    // the top (90) this gives 45 clockwise and 135 counterclockwise.
    float corner = 45 + 90 * std::floor((start - 45) / 90);
    if (!clockwise) corner += 90;
    // The comparison is strict because the closing triangle supplies the end point; a sweep ending
    // exactly on a corner would otherwise add an empty triangle.
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step) {
        const int next = vertex(local(OnSquare(corner)));
        batch.AddTriangle(hub, previous, next);
        previous = next;
    }
    batch.AddTriangle(hub, previous, vertex(local(OnSquare(start + sweep))));
}

Rect ImageMesh::FitAspect(const Rect& rect, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float w = rect.width, h = rect.width / aspect;
    // A 200 x 100 rectangle with aspect 1 first tries 200 x 200, which is too tall, and settles on
    // 100 x 100.
    if (h > rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

Rect ImageMesh::CoverAspect(const Rect& rect, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float w = rect.width, h = rect.width / aspect;
    if (h < rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    // The offsets can be negative: aspect 1 over 200 x 100 gives 200 x 200, starting 50 below the
    // rectangle.
    return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

}  // namespace frontend
