/*
 * Paints the ball pictures from formulas evaluated at points of shape space, with the origin at
 * the ball's centre, and lists the painters by sprite name. A painter makes a square bitmap, sets
 * its view first so that shapes and colours share one scale, then lays its layers from back to
 * front: halo, core, details. Ball does this for balls that are just a halo and a shaded core,
 * while the others drive the Bitmap themselves because they add shapes. Painters share only
 * constants, so they can run in whatever order the recipes are used.
 */
#include "art/BallArt.h"

#include <cmath>
#include <string>

#include "art/Bitmap.h"
#include "art/Brush.h"
#include "art/Noise.h"
#include "art/Rng.h"
#include "art/Sdf.h"

namespace art {

namespace {

using S = Sdf;
// The outline and the sphere shading both take this radius; if they differed, highlights and rims
// would no longer line up with the ball's edge.
constexpr float R = BallArt::CORE_RADIUS;

float Core(Vec2 p) { return S::Circle(p, R); }

// A ball picture: a soft halo of `glow` (about `spread` units wide) behind a core shaded by `core`.
template <class Shade>
engine::SpritePtr Ball(Color glow, float spread, Shade&& core) {
    Bitmap bmp(BallArt::SIZE, BallArt::SIZE);
    bmp.CentreView(BallArt::PIXELS_PER_UNIT);
    bmp.Glow(Core, glow, spread);
    bmp.FillShaded(Core, core);
    return bmp.ToSprite(BallArt::PIXELS_PER_UNIT);
}

engine::SpritePtr Plain() {
    const Color rim = Color::Hex(0xC8F8FF);
    // The colour is pure white out to 0.3 units from the centre, an even mix at 0.4 and the full
    // rim tint from 0.5 on.
    return Ball(Color::Hex(0x27E8F5, 0.85f), 0.13f,
                [&](Vec2 p) { return Brush::Mix(Color::White(), rim, Brush::Smoothstep(0.3f, 0.5f, p.Length())); });
}

engine::SpritePtr Fire() {
    return Ball(Color::Hex(0xFF6A1A, 0.9f), 0.15f, [](Vec2 p) {
        // Heat rises: the flame noise scrolls up and the hottest spot sits low in the ball.
        float flame = Noise::Fractal(Vec2{p.x * 7.0f, p.y * 5.0f - 3.0f}, 4, 11u);
        // Distance from the hot spot, pushed in or out by the noise: a flame of 0.5 changes
        // nothing, 0.9 adds 0.4 * 0.55 = 0.22 and so moves that point towards red. Low noise near
        // the hot spot can take t below 0, the first stop.
        float t = (p - Vec2{0, -0.08f}).Length() / R + (flame - 0.5f) * 0.55f;
        Color c = Brush::Gradient({{0.0f, Color::Hex(0xFFF8D0)},
                                   {0.35f, Color::Hex(0xFFD04A)},
                                   {0.7f, Color::Hex(0xFF7A1F)},
                                   {1.0f, Color::Hex(0xE8300E)}},
                                  t);
        return Brush::Highlight(c, Brush::Sphere(p, R).specular * 0.5f);
    });
}

engine::SpritePtr Ice() {
    return Ball(Color::Hex(0x8FE9FF, 0.85f), 0.13f, [](Vec2 p) {
        auto cells = Noise::Voronoi(p * 7.0f + Vec2{3, 5}, 23u);
        Color base = Brush::Mix(Color::Hex(0xE6FCFF), Color::Hex(0x6CCBF5), Brush::Smoothstep(0.1f, 0.5f, p.Length()));
        base = Brush::Mix(base, Color::Hex(0xB4ECFF), cells.id * 0.35f);
        // Cracks follow the cell borders, where the edge distance is near 0: full strength up to
        // 0.02, gone from 0.08.
        float crack = 1.0f - Brush::Smoothstep(0.02f, 0.08f, cells.edge);
        base = Brush::Highlight(base, crack * 0.75f);
        // Shading comes last so that the cracks and cell tints are lit along with the ball instead
        // of lying flat on top of it.
        return Brush::ShadeSphere(base, p, R, 0.8f);
    });
}

engine::SpritePtr Planet() {
    Bitmap bmp(BallArt::SIZE, BallArt::SIZE);
    bmp.CentreView(BallArt::PIXELS_PER_UNIT);
    const float tilt = -18.0f;
    const Color ringColour = Color::Hex(0xFFE3A6, 0.9f);
    auto ring = [&](Vec2 p) { return S::Stroke(S::Ellipse(S::Rotate(p, tilt), 0.72f, 0.19f), 0.06f); };
    // The far half of the ring passes behind the planet, the near half in front of it.
    auto farRing = [&](Vec2 p) { return S::Intersect(ring(p), -S::Rotate(p, tilt).y); };
    // Intersecting with the tilted y keeps the part where that y is negative, the lower half; the
    // far ring negates it to keep the upper one. Both cut the same ring along the same line, so
    // the halves meet at the planet's sides.
    auto nearRing = [&](Vec2 p) { return S::Intersect(ring(p), S::Rotate(p, tilt).y); };
    bmp.Glow(Core, Color::Hex(0xFFB86B, 0.6f), 0.12f);
    bmp.Fill(farRing, ringColour.WithAlpha(0.7f));
    bmp.FillShaded(Core, [](Vec2 p) {
        // The angle repeats `tilt`; change both together or the bands stop running parallel to the
        // ring.
        Vec2 q = S::Rotate(p, -18.0f);
        // The sine is moved from -1..1 to 0..1 to pick a gradient colour. Bands repeat about every
        // 0.24 units (2 pi / 26), and the noise shifts their phase, which makes them wavy.
        float bands = std::sin(q.y * 26.0f + Noise::Fractal(q * 6.0f, 3, 5u) * 3.0f) * 0.5f + 0.5f;
        Color base = Brush::Gradient({{0.0f, Color::Hex(0xC8693A)}, {0.5f, Color::Hex(0xF0B060)}, {1.0f, Color::Hex(0xFBE2B0)}}, bands);
        return Brush::ShadeSphere(base, p, R, 0.35f);
    });
    bmp.Fill(nearRing, ringColour);
    return bmp.ToSprite(BallArt::PIXELS_PER_UNIT);
}

engine::SpritePtr EightBall() {
    Bitmap bmp(BallArt::SIZE, BallArt::SIZE);
    bmp.CentreView(BallArt::PIXELS_PER_UNIT);
    bmp.Glow(Core, Color::Hex(0xFFFFFF, 0.45f), 0.12f);
    bmp.FillShaded(Core, [](Vec2 p) { return Brush::ShadeSphere(Color::Hex(0x1C1C26), p, R, 0.9f); });
    Vec2 spot{-0.07f, 0.09f};
    bmp.Fill([&](Vec2 p) { return S::Circle(p - spot, 0.2f); }, Color::Hex(0xF6F6F2));
    auto eight = [&](Vec2 p) {
        Vec2 q = p - spot;
        // Both loops are placed relative to the white spot, so the digit moves with it. The upper
        // loop's centre line ends at 0.055 - 0.045 = 0.010 and the lower one's starts at -0.05 +
        // 0.056 = 0.006, close enough for the strokes to merge into one figure.
        return S::Union(S::Ring(q - Vec2{0, 0.055f}, 0.045f, 0.034f), S::Ring(q - Vec2{0, -0.05f}, 0.056f, 0.034f));
    };
    bmp.Fill(eight, Color::Hex(0x1C1C26), 3);
    return bmp.ToSprite(BallArt::PIXELS_PER_UNIT);
}

engine::SpritePtr Smiley() {
    Bitmap bmp(BallArt::SIZE, BallArt::SIZE);
    bmp.CentreView(BallArt::PIXELS_PER_UNIT);
    bmp.Glow(Core, Color::Hex(0xFFD93B, 0.8f), 0.13f);
    bmp.FillShaded(Core, [](Vec2 p) { return Brush::ShadeSphere(Color::Hex(0xFFD631), p, R, 0.45f); });
    const Color ink = Color::Hex(0x4A2A00);
    // Taking the absolute x mirrors the shape: points at x = -0.26 and 0.26 both land on the same
    // circle, so one formula draws both cheeks. The eyes use the same trick.
    bmp.Fill([](Vec2 p) { return S::Circle(Vec2{std::fabs(p.x), p.y} - Vec2{0.26f, -0.08f}, 0.07f); },
             Color::Hex(0xFF6F7D, 0.45f));
    bmp.Fill([](Vec2 p) { return S::Ellipse(Vec2{std::fabs(p.x), p.y} - Vec2{0.15f, 0.11f}, 0.05f, 0.085f); }, ink, 2);
    bmp.Fill([](Vec2 p) { return S::Arc(p - Vec2{0, 0.04f}, 0.27f, 0.055f, 205, 335); }, ink, 2);
    return bmp.ToSprite(BallArt::PIXELS_PER_UNIT);
}

engine::SpritePtr NeonRing() {
    Bitmap bmp(BallArt::SIZE, BallArt::SIZE);
    bmp.CentreView(BallArt::PIXELS_PER_UNIT);
    bmp.Glow(Core, Color::Hex(0xFF2E88, 0.95f), 0.14f);
    bmp.FillShaded(Core, [](Vec2 p) {
        return Brush::Mix(Color::Hex(0x2A0E3E), Color::Hex(0x120720), Brush::Smoothstep(0.0f, 0.45f, p.Length()));
    });
    // Tubes of light: a soft inner halo, then the bright line itself.
    auto outer = [](Vec2 p) { return S::Ring(p, 0.43f, 0.06f); };
    auto inner = [](Vec2 p) { return S::Ring(p, 0.25f, 0.04f); };
    // Each tube's halo goes down before its line, otherwise the halo's colour would tint the pale
    // line.
    bmp.Glow(outer, Color::Hex(0xFF2E88, 0.6f), 0.05f);
    bmp.Fill(outer, Color::Hex(0xFFC2DD));
    bmp.Glow(inner, Color::Hex(0x27E8F5, 0.55f), 0.04f);
    bmp.Fill(inner, Color::Hex(0xD8FDFF));
    return bmp.ToSprite(BallArt::PIXELS_PER_UNIT);
}

engine::SpritePtr Gold() {
    return Ball(Color::Hex(0xD7BB18, 0.8f), 0.13f, [](Vec2 p) {
        auto light = Brush::Sphere(p, R);
        // Warm polished metal: a soft reflected band across the middle, deep amber at the rim and a
        // bounce light coming up from below.
        Color metal = Brush::Gradient({{0.0f, Color::Hex(0x7A520C)},
                                       {0.45f, Color::Hex(0xCAA11A)},
                                       {0.75f, Color::Hex(0xF2D35A)},
                                       {1.0f, Color::Hex(0xFFF0A8)}},
                                      light.diffuse);
        // The band is centred where normal.y = 0.05 + 0.15 * normal.x squared, so it bends upwards
        // at the sides: 0.05 in the middle, 0.104 at normal.x = 0.6. At 0.12 from that centre its
        // strength has dropped to about 0.37.
        float band = std::exp(-std::pow((light.normal.y - 0.05f - 0.15f * light.normal.x * light.normal.x) / 0.12f, 2.0f));
        metal = Brush::Mix(metal, Color::Hex(0xFFE98A), band * 0.45f);
        // A product, so the bounce shows only where the surface both faces down and lies near the
        // rim; either factor at 0 removes it.
        float bounce = Brush::Smoothstep(0.2f, 0.9f, -light.normal.y) * Brush::Smoothstep(0.3f, 0.9f, light.rim);
        metal = Brush::Mix(metal, Color::Hex(0xE8B830), bounce * 0.6f);
        return Brush::Highlight(metal, light.specular * 0.9f);
    });
}

engine::SpritePtr Galaxy() {
    return Ball(Color::Hex(0x9B6BFF, 0.85f), 0.14f, [](Vec2 p) {
        float r = p.Length() / R;
        // The angle jumps from pi to -pi on the left side, but the arms use twice the angle, a
        // whole number of turns apart, so no seam shows. That factor also sets the number of arms.
        // Adding 0.08 keeps the logarithm finite at the centre.
        float angle = std::atan2(p.y, p.x);
        // Two logarithmic spiral arms, ragged with noise, fading out to the rim.
        float arms = std::pow(0.5f + 0.5f * std::cos(2.0f * angle - 9.0f * std::log(r + 0.08f)), 3.0f);
        float dust = Noise::Fractal(p * 9.0f, 4, 41u);
        // The arms fade to nothing at r = 1, and the exponential adds a bright nucleus: 1 at the
        // centre, about 0.07 at r = 0.3. The sum can pass 1, hence the cap on the mix below.
        float glow = arms * (0.4f + 0.9f * dust) * (1.0f - r) + std::exp(-r * r * 30.0f);
        Color space = Brush::Mix(Color::Hex(0x2A1266), Color::Hex(0x0E0828), r);
        Color c = Brush::Mix(space, Brush::Gradient({{0.0f, Color::Hex(0xB98CFF)}, {0.6f, Color::Hex(0xFF8AD8)}, {1.0f, Color::White()}}, glow),
                             std::min(1.0f, glow));
        // A scatter of single-pixel stars.
        float star = Rng::Hash(static_cast<int>(std::floor(p.x * 80)), static_cast<int>(std::floor(p.y * 80)), 77u);
        // Stars are picked per cell of 1/80 unit, and brightness grows from 0 at the threshold: a
        // hash of 0.9875 gives 0.5. Rounding with floor keeps the cells beside the axes the same
        // size, where a plain cast would merge those on either side of 0.
        if (star > 0.975f) c = Brush::Highlight(c, (star - 0.975f) * 40.0f);
        return Brush::Highlight(c, Brush::Sphere(p, R).specular * 0.4f);
    });
}

}  // namespace

// Appends to the list and keeps what is there, so a second call on the same list would enter each
// name twice.
void BallArt::AddRecipes(SpriteRecipes& out) {
    out.push_back({"ball", Plain});
    out.push_back({"ball_1", Fire});
    out.push_back({"ball_2", Ice});
    out.push_back({"ball_3", Planet});
    out.push_back({"ball_4", EightBall});
    out.push_back({"ball_5", Smiley});
    out.push_back({"ball_6", NeonRing});
    out.push_back({"ball_7", Gold});
    out.push_back({"ball_8", Galaxy});
}

}  // namespace art
