#include "art/UiArt.h"

#include "art/Bitmap.h"
#include "art/Brush.h"
#include "art/Sdf.h"

namespace art {

namespace {

using S = Sdf;

// A white shape on a canvas measured in pixels from its centre.
template <class Dist>
engine::SpritePtr WhiteShape(int width, int height, Dist&& shape) {
    Bitmap bmp(width, height);
    bmp.CentreView(1);
    bmp.Fill(shape, Color::White());
    return bmp.ToSprite(UiArt::PIXELS_PER_UNIT);
}

void SetBorders(engine::Sprite& sprite, float left, float bottom, float right, float top) {
    sprite.borderLeft = left;
    sprite.borderBottom = bottom;
    sprite.borderRight = right;
    sprite.borderTop = top;
}

engine::SpritePtr Panel() {
    const float r = UiArt::PANEL_RADIUS;
    auto sprite = WhiteShape(96, 96, [=](Vec2 p) { return S::Box(p, {48, 48}, r); });
    // The corners are r wide; a few pixels more keeps the anti-aliased curve inside the slice.
    SetBorders(*sprite, r + 4, r + 4, r + 4, r + 4);
    return sprite;
}

engine::SpritePtr Pill() {
    auto sprite = WhiteShape(256, 128, [](Vec2 p) { return S::Box(p, {128, 64}, 64); });
    // The radius is half the height, so the ends are half circles and need the full 64 pixels.
    // Borders of 60 above and below leave 8 rows that can stretch.
    SetBorders(*sprite, 64, 60, 64, 60);
    return sprite;
}

// The white line round a secondary button: 4 pixels inside the pill's own edge, so it is 4 canvas
// units at any button width (the ends are sliced like the pill's).
engine::SpritePtr PillOutline() {
    auto sprite = WhiteShape(256, 128, [](Vec2 p) { return S::Stroke(S::Box(p, {125.5f, 61.5f}, 61.5f), 4); });
    SetBorders(*sprite, 64, 60, 64, 60);
    return sprite;
}

// A soft light all round a pill and none inside it: the breath of a reward that can be taken,
// which leaves the pill's face (and the text on it) as it is. The pill sits `GLOW_PAD` pixels in
// from each edge, so the image is laid that far outside its button.
engine::SpritePtr PillGlow() {
    const float pad = UiArt::GLOW_PAD;
    Bitmap bmp(static_cast<int>(256 + 2 * pad), static_cast<int>(128 + 2 * pad));
    bmp.CentreView(1);
    bmp.Paint([=](Vec2 p) {
        const float d = S::Box(p, {128, 64}, 64);
        const float k = d < 0 ? Brush::Smoothstep(-6, 0, d) : std::exp(-(d / (pad * 0.5f)) * (d / (pad * 0.5f)));
        return Color::White().WithAlpha(k);
    });
    auto sprite = bmp.ToSprite(UiArt::PIXELS_PER_UNIT);
    SetBorders(*sprite, 64 + pad, 60 + pad, 64 + pad, 60 + pad);
    return sprite;
}

// The glowing line round a wall. `openTop` / `openBottom` fade that end away, so a wall that meets
// a corner leaves a gap instead of doubling the neighbour's outline.
engine::SpritePtr Outline(bool openTop, bool openBottom) {
    const int w = 64, h = 256;
    const float fade = 48;
    Bitmap bmp(w, h);
    bmp.CentreView(1);
    auto frame = [](Vec2 p) { return S::Stroke(S::Box(p, {22, 118}, 12), 5); };
    auto fadeAt = [=](Vec2 p) {
        float k = 1;
        if (openTop) k *= 1.0f - Brush::Smoothstep(h * 0.5f - fade, h * 0.5f - 6, p.y);
        if (openBottom) k *= 1.0f - Brush::Smoothstep(h * 0.5f - fade, h * 0.5f - 6, -p.y);
        return k;
    };
    bmp.Paint([&](Vec2 p) {
        float d = std::max(0.0f, frame(p));
        return Color::White().WithAlpha(0.45f * std::exp(-d * d / 18.0f) * fadeAt(p));
    });
    bmp.FillShaded(frame, [&](Vec2 p) { return Color::White().WithAlpha(fadeAt(p)); });
    auto sprite = bmp.ToSprite(UiArt::PIXELS_PER_UNIT);
    SetBorders(*sprite, 20, openBottom ? fade : 20, 20, openTop ? fade : 20);
    return sprite;
}

engine::SpritePtr GapBar() {
    const int w = 32, h = 256;
    const float soft = 56;
    Bitmap bmp(w, h);
    bmp.CentreView(1);
    bmp.Paint([=](Vec2 p) {
        float fromEnd = h * 0.5f - std::fabs(p.y);
        return Color::White().WithAlpha(Brush::Smoothstep(0, soft, fromEnd));
    });
    auto sprite = bmp.ToSprite(UiArt::PIXELS_PER_UNIT);
    SetBorders(*sprite, 0, soft, 0, soft);
    return sprite;
}

}  // namespace

void UiArt::AddRecipes(SpriteRecipes& out) {
    out.push_back({"panel", Panel});
    out.push_back({"button_pill", Pill});
    out.push_back({"button_round", [] { return WhiteShape(256, 256, [](Vec2 p) { return S::Circle(p, 127); }); }});
    out.push_back({"ring", [] { return WhiteShape(256, 256, [](Vec2 p) { return S::Ring(p, 116, 22); }); }});
    out.push_back({"button_pill_outline", PillOutline});
    out.push_back({"button_pill_glow", PillGlow});
    // A round button's line: about 4 canvas units on the menu's 180-unit buttons.
    out.push_back({"button_round_outline", [] { return WhiteShape(256, 256, [](Vec2 p) { return S::Ring(p, 124, 6); }); }});
    out.push_back({"outline_gap", GapBar});
    out.push_back({"outline", [] { return Outline(false, false); }});
    out.push_back({"outline_gap_top", [] { return Outline(true, false); }});
    out.push_back({"outline_gap_bottom", [] { return Outline(false, true); }});
    out.push_back({"outline_gap_both", [] { return Outline(true, true); }});
    out.push_back({"white", [] { return WhiteShape(1, 1, [](Vec2) { return -1.0f; }); }});
}

}  // namespace art
