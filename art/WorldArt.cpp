/*
 * Draws the sprites of the play field in code: plain squares, light dots, pickups and the tutorial
 * hand. AddRecipes pairs each name with a function and draws nothing itself; the function paints
 * when it is called. Most shapes are signed distance functions, negative inside, laid on a Bitmap
 * in layers: glow first, then the body, then details, each covering what lies below, so the order
 * of the calls is the look. Adding to a distance shrinks a shape and subtracting grows it, which
 * is how rims, insets and fuller outlines are made here.
 */
#include "art/WorldArt.h"

#include <cmath>

#include "art/Bitmap.h"
#include "art/Brush.h"
#include "art/Glyphs.h"
#include "art/Sdf.h"

namespace art {

namespace {

using S = Sdf;
using Dist = std::function<float(Vec2)>;

// A canvas `size` px square whose shape space is one unit across, centred.
Bitmap UnitCanvas(int size) {
    Bitmap bmp(size, size);
    bmp.CentreView(static_cast<float>(size));
    return bmp;
}

// Needs no centred view, as the colour is the same at each point. With `size` pixels per unit the
// sprite measures one unit whatever its resolution.
engine::SpritePtr Opaque(int size) {
    Bitmap bmp(size, size);
    bmp.Paint([](Vec2) { return Color::White(); });
    return bmp.ToSprite(static_cast<float>(size));
}

// Radial white light with alpha falling smoothly to zero at `edge` (0.5 = the sprite's border).
engine::SpritePtr SoftDot(int size, float sigma, float core) {
    Bitmap bmp = UnitCanvas(size);
    bmp.Paint([=](Vec2 p) {
        float r = p.Length();
        // The brighter of a Gaussian and a solid core: with core 0.16 the dot is full out to
        // 0.096, and beyond 0.16 just the Gaussian is left.
        float a = std::max(std::exp(-r * r / (2 * sigma * sigma)), 1.0f - Brush::Smoothstep(core * 0.6f, core, r));
        // The Gaussian never quite reaches zero, so this second fade ends the light by radius 0.5;
        // otherwise the square of the picture would show faintly.
        return Color::White().WithAlpha(a * (1.0f - Brush::Smoothstep(0.36f, 0.5f, r)));
    });
    return bmp.ToSprite(static_cast<float>(size));
}

engine::SpritePtr Spark() {
    Bitmap bmp = UnitCanvas(64);
    bmp.Paint([](Vec2 p) {
        // Folding both axes makes one formula serve all four arms. A streak is thin because it
        // falls to about 5% at 0.05 from its axis, and it tapers to nothing at the border.
        float x = std::fabs(p.x), y = std::fabs(p.y);
        // Two thin streaks crossing over a small hot centre.
        float streaks = std::exp(-y * 60.0f) * (1.0f - x / 0.5f) + std::exp(-x * 60.0f) * (1.0f - y / 0.5f);
        float centre = std::exp(-(x * x + y * y) * 120.0f);
        // The three parts add up to 3 in the middle, hence the clamp. The fade goes by the larger
        // coordinate, so it follows the square border rather than a circle.
        float a = std::clamp(streaks + centre, 0.0f, 1.0f) * (1.0f - Brush::Smoothstep(0.4f, 0.5f, std::max(x, y)));
        return Color::White().WithAlpha(a);
    });
    return bmp.ToSprite(64);
}

// A shape with a coloured halo, a body colour and a white-hot inner edge: the look of every pickup.
struct Neon {
    // Here `spread` is the reach given to the halo and `inset` how far inside the outline the
    // inner shading begins, both in shape units.
    Color glow, body, core;
    float spread = 0.06f, inset = 0.04f;
};

// Calls `shape` many times over, for the halo, the body and the inner shading, so an expensive
// distance function costs several times its price.
void PaintNeon(Bitmap& bmp, const Dist& shape, const Neon& look) {
    bmp.Glow(shape, look.glow, look.spread);
    bmp.Fill(shape, look.body, 2);
    // Adding the inset leaves a rim of plain body colour. Inside it the colour moves from body at
    // the inset edge to core 0.2 deeper: with an inset of 0.05, a point 0.15 inside the outline
    // gives -0.1, an even mix of the two.
    bmp.FillShaded([&](Vec2 p) { return shape(p) + look.inset; },
                   [&](Vec2 p) { return Brush::Mix(look.core, look.body, Brush::Smoothstep(-0.2f, 0.0f, shape(p) + look.inset)); }, 2);
}

engine::SpritePtr EventBox() {
    Bitmap bmp(128, 128);
    // 128 pixels at 100 a unit make a canvas 1.28 units wide, which leaves the glow room beyond
    // the unit square. ToSprite below must be given the same 100 to keep that scale.
    bmp.CentreView(100);  // the box itself is one unit across
    auto box = [](Vec2 p) { return S::Box(p, {0.42f, 0.42f}, 0.12f); };
    auto frame = [&](Vec2 p) { return S::Stroke(box(p), 0.07f); };
    const Color gold = Color::Hex(0xFFC53D);
    // A faint fill, so the scene still shows through the box behind the question mark.
    bmp.Fill(box, gold.WithAlpha(0.16f));
    bmp.Glow(frame, gold.WithAlpha(0.9f), 0.07f);
    bmp.Fill(frame, Color::Hex(0xFFF3C4));
    // A question mark from an arc, a stem and a dot.
    auto mark = [](Vec2 p) {
        // The bottom of the hook's circle is at 0.1 - 0.15 = -0.05, just where the stem starts;
        // moving one means moving the other.
        float hook = S::Arc(p - Vec2{0, 0.1f}, 0.15f, 0.08f, -90, 180);
        float stem = S::Segment(p, {0, -0.05f}, {0, -0.1f}, 0.04f);
        return S::Union(S::Union(hook, stem), S::Circle(p - Vec2{0, -0.24f}, 0.05f));
    };
    bmp.Glow(mark, gold.WithAlpha(0.7f), 0.05f);
    bmp.Fill(mark, Color::White(), 2);
    return bmp.ToSprite(100);
}

engine::SpritePtr Diamond() {
    Bitmap bmp = UnitCanvas(128);
    const float k = 0.42f;  // the gem spans [-k, k]
    auto pt = [&](float x, float y) { return Vec2{x * k, y * k}; };
    // The facets below repeat these corners, so a change to the outline has to be made there as
    // well.
    std::vector<Vec2> outline = {pt(-0.9f, 0.3f), pt(-0.48f, 0.72f), pt(0.48f, 0.72f), pt(0.9f, 0.3f), pt(0, -0.82f)};
    auto gem = [&](Vec2 p) { return S::Polygon(p, outline); };
    bmp.Glow(gem, Color::Hex(0x00F5FF, 0.8f), 0.08f);
    bmp.Fill(gem, Color::Hex(0x00C8E0), 2);
    // Facets: light table on top, darker pavilion facets below, each a flat tone.
    struct Facet {
        std::vector<Vec2> points;
        Color colour;
    };
    const std::vector<Facet> facets = {
        {{pt(-0.48f, 0.72f), pt(0.48f, 0.72f), pt(0.3f, 0.3f), pt(-0.3f, 0.3f)}, Color::Hex(0xA8FDFF)},
        {{pt(-0.9f, 0.3f), pt(-0.48f, 0.72f), pt(-0.3f, 0.3f)}, Color::Hex(0x5CF0FF)},
        {{pt(0.9f, 0.3f), pt(0.48f, 0.72f), pt(0.3f, 0.3f)}, Color::Hex(0x22D8F0)},
        {{pt(-0.9f, 0.3f), pt(-0.3f, 0.3f), pt(0, -0.82f)}, Color::Hex(0x16C4E6)},
        {{pt(-0.3f, 0.3f), pt(0.3f, 0.3f), pt(0, -0.82f)}, Color::Hex(0x3AE6FA)},
        {{pt(0.3f, 0.3f), pt(0.9f, 0.3f), pt(0, -0.82f)}, Color::Hex(0x0496BE)},
    };
    // Each facet is drawn 0.006 smaller on every side. Neighbours are then 0.012 apart, about one
    // and a half pixels, and the body colour shows through as the cut lines of the gem.
    for (const Facet& f : facets) bmp.Fill([&](Vec2 p) { return S::Polygon(p, f.points) + 0.006f; }, f.colour, 2);
    // The bright edge comes after the facets so that they do not cover its inner half, and the
    // glint at the upper left comes last of all.
    bmp.Fill([&](Vec2 p) { return S::Stroke(gem(p), 0.014f); }, Color::Hex(0xE6FFFF, 0.8f), 2);
    bmp.Fill([&](Vec2 p) { return S::Star(p - pt(-0.36f, 0.5f), 4, 0.075f, 0.018f); }, Color::White(), 2);
    return bmp.ToSprite(128);
}

engine::SpritePtr StarPickup() {
    Bitmap bmp = UnitCanvas(128);
    // The 0.02 taken off the distance makes the star fuller than its two radii say, about 0.4 to
    // the tips, which leaves some 0.1 of canvas for the halo.
    auto star = [](Vec2 p) { return S::Star(p - Vec2{0, -0.015f}, 5, 0.38f, 0.17f) - 0.02f; };
    PaintNeon(bmp, star, {Color::Hex(0xFFD23F, 0.85f), Color::Hex(0xF2C21B), Color::Hex(0xFFF6B8), 0.07f, 0.05f});
    return bmp.ToSprite(128);
}

engine::SpritePtr HeartPickup() {
    Bitmap bmp = UnitCanvas(128);
    auto heart = [](Vec2 p) { return S::Heart(p, 0.7f); };
    bmp.Glow(heart, Color::Hex(0xFF3B6B, 0.85f), 0.07f);
    bmp.FillShaded(
        heart, [&](Vec2 p) {
            // The edges run from high to low, so the mix is 0 at the top and 1 at the bottom:
            // light pink above 0.25, deep red below -0.3, an even blend at -0.025.
            return Brush::Mix(Color::Hex(0xFF6A8E), Color::Hex(0xE0194A), Brush::Smoothstep(0.25f, -0.3f, p.y));
        },
        2);
    // Shifted before it is turned, so the highlight rotates about its own centre and stays at the
    // upper left.
    bmp.Fill([](Vec2 p) { return S::Ellipse(S::Rotate(p - Vec2{-0.14f, 0.12f}, 35), 0.08f, 0.045f); }, Color::White().WithAlpha(0.7f), 2);
    return bmp.ToSprite(128);
}

engine::SpritePtr SkullPickup() {
    Bitmap bmp = UnitCanvas(128);
    const float k = 0.4f;
    // The point is divided by k to enter the glyph's own scale and the distance multiplied by k to
    // come back: 0.1 in the glyph is 0.04 here. Without the second step the glow's width would be
    // off by that factor.
    auto head = [&](Vec2 p) { return Glyphs::SkullHead(p / k) * k; };
    auto holes = [&](Vec2 p) { return Glyphs::SkullHoles(p / k) * k; };
    bmp.Glow(head, Color::Hex(0x7CFF4F, 0.8f), 0.07f);
    bmp.FillShaded(
        head, [](Vec2 p) { return Brush::Mix(Color::White(), Color::Hex(0xC9F5C0), Brush::Smoothstep(0.1f, -0.3f, p.y)); }, 2);
    // The holes are painted over the head, not cut out of it, so the scene does not show through
    // them.
    bmp.Fill(holes, Color::Hex(0x1E1036), 2);
    return bmp.ToSprite(128);
}

engine::SpritePtr Bolt() {
    Bitmap bmp(128, 256);
    bmp.CentreView(128);  // one unit wide, two tall
    // Scaled like the skull, point and distance alike, then grown by 0.01; the reduced size leaves
    // room for the halo at the canvas edge.
    auto bolt = [](Vec2 p) { return S::Bolt(p / 0.92f) * 0.92f - 0.01f; };
    PaintNeon(bmp, bolt, {Color::Hex(0xFFE14D, 0.85f), Color::Hex(0xFFD21F), Color::Hex(0xFFFBE0), 0.08f, 0.06f});
    return bmp.ToSprite(128);
}

engine::SpritePtr Nuke() {
    Bitmap bmp = UnitCanvas(128);
    auto disc = [](Vec2 p) { return S::Circle(p, 0.38f); };
    bmp.Glow(disc, Color::Hex(0xFF8A1F, 0.8f), 0.07f);
    bmp.FillShaded(
        disc, [](Vec2 p) { return Brush::ShadeSphere(Color::Hex(0xFFD23F), p, 0.38f, 0.3f); }, 2);
    // The trefoil: three 60 degree blades round a hub, with a dark rim.
    auto trefoil = [](Vec2 p) {
        float r = p.Length();
        // Folds the circle into three equal sectors, with a blade in the first 60 degrees of each.
        // Straight up, 90 degrees, becomes 30, the middle of a blade; 30 degrees becomes 90, where
        // toEdge is -30 and the point falls outside.
        float angle = engine::mathf::Repeat(std::atan2(p.y, p.x) * engine::RAD_TO_DEG - 60.0f, 120.0f);
        float toEdge = std::min(angle, 60.0f - angle) * engine::DEG_TO_RAD;
        // Inside means between radius 0.09 and 0.3 and between the blade's two straight sides. The
        // hub ends at 0.055, so a ring of the disc's colour stays visible round it.
        float blade = S::Intersect(S::Intersect(r - 0.3f, 0.09f - r), -r * std::sin(toEdge));
        return S::Union(blade, S::Circle(p, 0.055f));
    };
    const Color ink = Color::Hex(0x231430);
    bmp.Fill(trefoil, ink, 3);
    bmp.Fill([](Vec2 p) { return S::Ring(p, 0.36f, 0.03f); }, ink, 2);
    return bmp.ToSprite(128);
}

engine::SpritePtr Arrow() {
    Bitmap bmp = UnitCanvas(128);
    // Points to the right, its tip at x = 0.34 before the growth of 0.03. It is static so that the
    // lambda below can use it without a capture.
    static const std::vector<Vec2> shape = {{-0.34f, 0.1f}, {0.02f, 0.1f}, {0.02f, 0.26f}, {0.34f, 0.0f}, {0.02f, -0.26f}, {0.02f, -0.1f}, {-0.34f, -0.1f}};
    auto arrow = [](Vec2 p) { return S::Polygon(p, shape) - 0.03f; };
    bmp.Glow(arrow, Color::White().WithAlpha(0.5f), 0.05f);
    bmp.Fill(arrow, Color::White(), 2);
    return bmp.ToSprite(128);
}

// The tutorial hand, pointing up, seen from its back, in shape units of the 256 px canvas.
constexpr float INDEX_X = -0.1f, INDEX_TOP = 0.33f, INDEX_RADIUS = 0.085f;

// The three folded fingers, left to right, as short upright stubs.
float FoldedFinger(Vec2 p, int i) {
    // `i` must be 0 to 2. Each stub starts at -0.16, inside the palm, so no gap opens at its foot.
    // Hand and the outlines in Finger share these numbers, which keeps the lines on the fingers'
    // edges.
    static const float xs[] = {0.05f, 0.175f, 0.29f}, tops[] = {0.02f, -0.02f, -0.08f}, radii[] = {0.07f, 0.066f, 0.06f};
    return Sdf::Segment(p, {xs[i], -0.16f}, {xs[i], tops[i]}, radii[i]);
}

float Hand(Vec2 p) {
    float index = S::Segment(p, {INDEX_X, -0.1f}, {INDEX_X, INDEX_TOP}, INDEX_RADIUS);
    float palm = S::Box(p - Vec2{0.07f, -0.2f}, {0.21f, 0.17f}, 0.11f);
    float thumb = S::Segment(p, {-0.1f, -0.24f}, {-0.25f, -0.08f}, 0.072f);
    // The cuff reaches down to -0.49, just within the canvas edge at -0.5, so there is no room to
    // lower the hand.
    float cuff = S::Box(p - Vec2{0.07f, -0.42f}, {0.17f, 0.07f}, 0.03f);
    // Smooth unions round the creases where flesh meets, widest at the thumb; the cuff joins with
    // a plain union and keeps a sharp seam.
    float hand = S::SmoothUnion(palm, index, 0.03f);
    for (int i = 0; i < 3; ++i) hand = S::SmoothUnion(hand, FoldedFinger(p, i), 0.02f);
    hand = S::SmoothUnion(hand, thumb, 0.05f);
    return S::Union(hand, cuff);
}

engine::SpritePtr Finger() {
    const int size = 256;
    Bitmap bmp = UnitCanvas(size);
    // Shadow first: the hand's silhouette, offset and blurred.
    bmp.Paint([](Vec2 p) {
        // Subtracting the offset from the point moves the silhouette right by 0.035 and down by
        // 0.04.
        float d = Hand(p - Vec2{0.035f, -0.04f});
        return Color::Hex(0x05030F).WithAlpha(0.4f * (1.0f - Brush::Smoothstep(-0.03f, 0.05f, d)));
    });
    const Color line = Color::Hex(0xA9B0D0);
    // The outline is what stays visible of this fill once the white hand, 0.012 smaller, covers
    // it: a rim of about 3 pixels on the 256 pixel canvas.
    bmp.Fill(Hand, line, 2);
    bmp.FillShaded([](Vec2 p) { return Hand(p) + 0.012f; },
                   [](Vec2 p) { return Brush::Mix(Color::White(), Color::Hex(0xE2E6F5), Brush::Smoothstep(0.1f, -0.45f, p.y)); }, 2);
    // The folded fingers' outlines above the palm, and the index's nail.
    bmp.Fill([](Vec2 p) {
        // A distance larger than any real one, so the first finger's outline replaces it in the
        // union.
        float lines = 1e9f;
        for (int i = 0; i < 3; ++i) lines = S::Union(lines, S::Stroke(FoldedFinger(p, i), 0.011f));
        lines = S::Intersect(lines, -0.1f - p.y);
        lines = S::Union(lines, S::Stroke(S::Box(p - Vec2{INDEX_X, INDEX_TOP - 0.02f}, {0.04f, 0.05f}, 0.035f), 0.01f));
        return S::Intersect(lines, -p.y - 0.25f + 0.28f);
    },
             line, 2);
    // Shape space has its origin in the middle and the pivot counts from the corner, hence the 0.5
    // added below: the tip comes out at (0.4, 0.915). Built from the INDEX constants, it moves
    // along when the finger changes.
    auto sprite = bmp.ToSprite(static_cast<float>(size));
    // Pivot on the fingertip, so placing the finger places the touch.
    sprite->pivot = {0.5f + INDEX_X, 0.5f + INDEX_TOP + INDEX_RADIUS};
    return sprite;
}

}  // namespace

void WorldArt::AddRecipes(SpriteRecipes& out) {
    out.push_back({"bar", [] { return Opaque(64); }});
    out.push_back({"square", [] { return Opaque(32); }});
    out.push_back({"glow", [] { return SoftDot(128, 0.14f, 0.0f); }});
    // Unlike the glow above, a particle has a solid core, so it still reads as a dot when drawn
    // small.
    out.push_back({"particle", [] { return SoftDot(64, 0.12f, 0.16f); }});
    out.push_back({"spark", Spark});
    out.push_back({"event_box", EventBox});
    out.push_back({"diamond", Diamond});
    out.push_back({"star", StarPickup});
    out.push_back({"heart", HeartPickup});
    out.push_back({"skull", SkullPickup});
    out.push_back({"lightning_bolt", Bolt});
    out.push_back({"nuke", Nuke});
    out.push_back({"arrow", Arrow});
    out.push_back({"finger", Finger});
}

}  // namespace art
