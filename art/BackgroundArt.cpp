#include "art/BackgroundArt.h"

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
using Stops = std::vector<std::pair<float, Color>>;

// Shape space of a backdrop: y runs from 1 at the top to -1 at the bottom, x about +-0.56.
constexpr float UNIT = BackgroundArt::HEIGHT / 2.0f;
constexpr float HALF_WIDTH = BackgroundArt::WIDTH / (2.0f * UNIT);

Bitmap Backdrop(const Stops& sky) {
    Bitmap bmp(BackgroundArt::WIDTH, BackgroundArt::HEIGHT);
    bmp.CentreView(UNIT);
    bmp.Paint([&](Vec2 p) { return Brush::Gradient(sky, (1.0f - p.y) * 0.5f); });
    return bmp;
}

engine::SpritePtr Finish(Bitmap& bmp, float vignette = 0.5f, bool dither = true) {
    // Darker corners pull the eye to the arena's centre.
    bmp.Paint([=](Vec2 p) {
        float r = Vec2{p.x / (HALF_WIDTH * 1.05f), p.y}.Length();
        return Color::Black().WithAlpha(vignette * Brush::Smoothstep(0.55f, 1.45f, r));
    });
    return bmp.ToSprite(100, dither);
}

// A soft round light added onto the backdrop.
void Light(Bitmap& bmp, Vec2 centre, float radius, Color colour) {
    bmp.AddLight([=](Vec2 p) {
        float d = (p - centre).Length() / radius;
        return colour.WithAlpha(colour.a * std::exp(-d * d * 2.0f));
    });
}

// Scattered points on a grid of `cell` units: each cell holds one with chance `density`.
// `draw(p, local, seedValue)` gets the offset from the point and the point's own random value.
template <class Draw>
void Scatter(Bitmap& bmp, float cell, float density, uint32_t seed, Draw&& draw) {
    bmp.Paint([&](Vec2 p) {
        int cx = static_cast<int>(std::floor(p.x / cell)), cy = static_cast<int>(std::floor(p.y / cell));
        Color out = Color::Clear();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = cx + dx, y = cy + dy;
                float chance = Rng::Hash(x, y, seed);
                if (chance > density) continue;
                Vec2 at{(x + 0.15f + 0.7f * Rng::Hash(x, y, seed + 1)) * cell, (y + 0.15f + 0.7f * Rng::Hash(x, y, seed + 2)) * cell};
                Color c = draw(p - at, Rng::Hash(x, y, seed + 3));
                if (c.a > out.a) out = c;
            }
        return out;
    });
}

Color StarDot(Vec2 d, float value, float size, Color tint) {
    float r = d.Length();
    float radius = size * (0.5f + value);
    float a = (0.25f + 0.6f * value) * (1.0f - Brush::Smoothstep(radius * 0.4f, radius, r));
    return tint.WithAlpha(a);
}

engine::SpritePtr StandardNight() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x0B1026)}, {1.0f, Color::Hex(0x2A1457)}});
    Light(bmp, {0.1f, 0.95f}, 0.7f, Color::Hex(0x4A2C9A, 0.35f));
    Light(bmp, {-0.3f, -0.9f}, 0.6f, Color::Hex(0x6A1F7A, 0.25f));
    // Only the sky's colours: its stars are drawn over it at the window's own resolution (the
    // scene's starfield), since small dots in this small picture would be scaled up into blocks;
    // for the same reason it is not dithered.
    return Finish(bmp, 0.5f, false);
}

engine::SpritePtr StandardGrid() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x0A1533)}, {0.6f, Color::Hex(0x22145A)}, {1.0f, Color::Hex(0x3A1660)}});
    const float horizon = -0.25f;
    Light(bmp, {0, horizon}, 0.55f, Color::Hex(0xFF2E88, 0.22f));
    // The sky's stars are the scene's starfield, drawn at the window's resolution above the
    // horizon. The floor:
    bmp.Paint([=](Vec2 p) {
        return Color::Hex(0x24124E).WithAlpha(Brush::Smoothstep(horizon + 0.01f, horizon - 0.01f, p.y) * 0.85f);
    });
    // A perspective floor grid running to the horizon: rows get closer and fainter with distance.
    const float px = 1.0f / UNIT, k = 1.0f, rowSpacing = 0.5f, columnSpacing = 0.2f;
    bmp.Paint([=](Vec2 p) {
        float below = horizon - p.y;
        if (below <= 0) return Color::Clear();
        float z = k / below;  // distance into the floor
        float x = p.x * z;
        float row = std::fabs(z - std::round(z / rowSpacing) * rowSpacing) * k / (z * z);
        float column = std::fabs(x - std::round(x / columnSpacing) * columnSpacing) / z;
        float line = std::min(row, column);
        float a = (1.0f - Brush::Smoothstep(0.4f * px, 1.4f * px, line)) * Brush::Smoothstep(0.0f, 0.45f, below);
        return Color::Hex(0xD04CFF).WithAlpha(0.4f * a);
    });
    return Finish(bmp);
}

engine::SpritePtr Sunset() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x1B0A33)},
                           {0.5f, Color::Hex(0x5E1A5C)},
                           {0.8f, Color::Hex(0xC23E5E)},
                           {1.0f, Color::Hex(0xF27A4A)}});
    Scatter(bmp, 0.08f, 0.32f, 17u, [](Vec2 d, float v) { return StarDot(d, v, 0.006f, Color::Hex(0xFFE6F0)); });
    // The striped sun sinking behind the horizon.
    Vec2 sun{0, -0.5f};
    Light(bmp, sun, 0.6f, Color::Hex(0xFF8A5C, 0.35f));
    bmp.FillShaded([=](Vec2 p) { return S::Circle(p - sun, 0.36f); },
                   [=](Vec2 p) {
                       float t = (p.y - sun.y + 0.36f) / 0.72f;
                       float stripes = std::sin((p.y - sun.y) * 60.0f);
                       float gap = t < 0.55f ? Brush::Smoothstep(0.2f + t, 0.5f + t, stripes) : 0.0f;
                       Color c = Brush::Mix(Color::Hex(0xFF4F8B), Color::Hex(0xFFE36E), t);
                       return c.WithAlpha(0.75f * (1.0f - gap));
                   });
    // Far hills in silhouette.
    bmp.Paint([](Vec2 p) {
        float ridge = -0.62f + 0.06f * std::sin(p.x * 7.0f + 1.0f) + 0.04f * std::sin(p.x * 17.0f);
        float a = 1.0f - Brush::Smoothstep(ridge - 0.003f, ridge + 0.003f, p.y);
        return Color::Hex(0x2A0B2E).WithAlpha(0.9f * a);
    });
    return Finish(bmp, 0.4f);
}

engine::SpritePtr Ocean() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x021B3A)}, {0.55f, Color::Hex(0x04436B)}, {1.0f, Color::Hex(0x0A7486)}});
    Light(bmp, {0.2f, 1.1f}, 0.8f, Color::Hex(0x3FD6FF, 0.3f));
    // Caustic ripples: bright cell edges drifting through the water.
    bmp.Paint([](Vec2 p) {
        auto cells = Noise::Voronoi(Vec2{p.x * 6.0f, p.y * 4.0f}, 5u);
        float a = (1.0f - Brush::Smoothstep(0.0f, 0.09f, cells.edge)) * 0.09f * (0.6f + 0.4f * p.y);
        return Color::Hex(0x9FF6FF).WithAlpha(std::max(0.0f, a));
    });
    // Rolling wave lines.
    bmp.Paint([](Vec2 p) {
        float y = p.y + 0.025f * std::sin(p.x * 11.0f + p.y * 4.0f) + 0.015f * std::sin(p.x * 23.0f);
        float band = std::fabs(y / 0.16f - std::round(y / 0.16f)) * 0.16f;
        float a = (1.0f - Brush::Smoothstep(0.003f, 0.008f, band)) * 0.12f;
        return Color::Hex(0x7FE8FF).WithAlpha(a);
    });
    Scatter(bmp, 0.1f, 0.3f, 29u, [](Vec2 d, float v) {
        float ring = std::fabs(d.Length() - (0.008f + 0.014f * v)) - 0.002f;
        return Color::Hex(0xC8FBFF).WithAlpha(0.35f * (1.0f - Brush::Smoothstep(0.0f, 0.003f, ring)));
    });
    return Finish(bmp);
}

// One row of pine trees: their tops are at `base + height`, spaced `spacing` apart.
float PineRow(Vec2 p, float base, float height, float spacing, uint32_t seed) {
    float inside = 1e9f;
    int cell = static_cast<int>(std::floor(p.x / spacing));
    for (int i = cell - 1; i <= cell + 1; ++i) {
        float cx = (i + 0.5f + 0.3f * (Rng::Hash(i, 0, seed) - 0.5f)) * spacing;
        float h = height * (0.7f + 0.5f * Rng::Hash(i, 1, seed));
        float top = base + h;
        float x = std::fabs(p.x - cx);
        // Three stacked tiers, each a little wider, with a trunk underneath.
        float tree = 1e9f;
        for (int tier = 0; tier < 3; ++tier) {
            float tierTop = top - tier * h * 0.24f;
            float tierBottom = tierTop - h * 0.45f;
            float widthAt = (tierTop - p.y) * 0.55f;
            float d = std::max(x - widthAt, std::max(p.y - tierTop, tierBottom - p.y)) * 0.8f;
            tree = std::min(tree, d);
        }
        tree = std::min(tree, std::max(x - h * 0.04f, p.y - top + h));
        inside = std::min(inside, tree);
    }
    return std::min(inside, p.y - base);
}

engine::SpritePtr Forest() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x06161D)}, {0.6f, Color::Hex(0x0C2E28)}, {1.0f, Color::Hex(0x144A30)}});
    Light(bmp, {-0.2f, 0.75f}, 0.35f, Color::Hex(0xD8FFE0, 0.18f));
    bmp.Fill([](Vec2 p) { return S::Circle(p - Vec2{-0.2f, 0.75f}, 0.09f); }, Color::Hex(0xE8FFF0, 0.35f));
    Scatter(bmp, 0.09f, 0.2f, 31u, [](Vec2 d, float v) { return StarDot(d, v, 0.005f, Color::Hex(0xE0FFF0)); });
    const Color rows[] = {Color::Hex(0x12402F), Color::Hex(0x0B2E21), Color::Hex(0x061C14)};
    for (int i = 0; i < 3; ++i) {
        float base = -0.55f - 0.2f * i;
        float height = 0.34f + 0.08f * i;
        float spacing = 0.16f + 0.06f * i;
        auto seed = static_cast<uint32_t>(40 + i);
        bmp.Fill([=](Vec2 p) { return PineRow(p, base, height, spacing, seed); }, rows[i]);
    }
    // Fireflies: small yellow-green lights with a halo.
    Scatter(bmp, 0.14f, 0.35f, 53u, [](Vec2 d, float v) {
        float r = d.Length();
        float a = std::exp(-r * r / (0.0004f + 0.0006f * v)) * 0.85f;
        return Color::Hex(0xD8FF6A).WithAlpha(a);
    });
    return Finish(bmp);
}

engine::SpritePtr Candy() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x3A0B4A)}, {0.55f, Color::Hex(0x7A1A6A)}, {1.0f, Color::Hex(0xC23A7E)}});
    // Candy-cane stripes across the whole picture.
    bmp.Paint([](Vec2 p) {
        float s = S::Rotate(p, 35.0f).x / 0.12f;
        float f = std::fabs(s - std::round(s));
        return Color::White().WithAlpha(0.06f * Brush::Smoothstep(0.2f, 0.24f, f));
    });
    const Color sweets[] = {Color::Hex(0xFFB3E6), Color::Hex(0x9FFFE0), Color::Hex(0xFFF1A8), Color::Hex(0xB8C8FF)};
    Scatter(bmp, 0.13f, 0.5f, 61u, [&](Vec2 d, float v) {
        float r = 0.018f + 0.02f * v;
        float a = 1.0f - Brush::Smoothstep(r - 0.003f, r + 0.003f, d.Length());
        return sweets[static_cast<int>(v * 4.0f) % 4].WithAlpha(0.3f * a);
    });
    Light(bmp, {0.3f, 0.6f}, 0.5f, Color::Hex(0xFF7AD9, 0.2f));
    return Finish(bmp, 0.45f);
}

engine::SpritePtr Lava() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x120304)}, {0.55f, Color::Hex(0x3A0A06)}, {1.0f, Color::Hex(0x6E1606)}});
    // Cooling crust cracked by glowing seams, hotter towards the bottom.
    bmp.AddLight([](Vec2 p) {
        auto cells = Noise::Voronoi(Vec2{p.x * 5.0f, p.y * 5.0f}, 71u);
        float heat = 0.35f + 0.65f * (1.0f - p.y) * 0.5f;
        float seam = std::exp(-cells.edge * cells.edge * 900.0f) + 0.35f * std::exp(-cells.edge * 18.0f);
        return Color::Hex(0xFF5A0A).WithAlpha(std::min(1.0f, seam * heat) * 0.55f);
    });
    Light(bmp, {0, -1.1f}, 0.6f, Color::Hex(0xFF7A1A, 0.35f));
    Scatter(bmp, 0.09f, 0.25f, 79u, [](Vec2 d, float v) { return StarDot(d, v, 0.006f, Color::Hex(0xFFC27A)); });
    return Finish(bmp, 0.55f);
}

engine::SpritePtr Ice() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x061A33)}, {0.5f, Color::Hex(0x0E3D66)}, {1.0f, Color::Hex(0x2A72A0)}});
    // Crystal facets: flat cells of slightly different brightness with bright rims.
    bmp.Paint([](Vec2 p) {
        auto cells = Noise::Voronoi(Vec2{p.x * 4.0f, p.y * 3.0f}, 83u);
        float rim = 1.0f - Brush::Smoothstep(0.0f, 0.03f, cells.edge);
        return Color::Hex(0xD9F6FF).WithAlpha(0.03f + 0.08f * cells.id + 0.16f * rim);
    });
    // Drifting snow: soft round flakes of a few sizes.
    Scatter(bmp, 0.06f, 0.45f, 89u, [](Vec2 d, float v) {
        float radius = 0.003f + 0.007f * v * v;
        float a = 1.0f - Brush::Smoothstep(radius * 0.3f, radius, d.Length());
        return Color::White().WithAlpha((0.35f + 0.4f * v) * a);
    });
    Light(bmp, {-0.2f, 0.9f}, 0.7f, Color::Hex(0xBFF4FF, 0.2f));
    return Finish(bmp, 0.45f);
}

engine::SpritePtr Gold() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x120D04)}, {0.55f, Color::Hex(0x2E2208)}, {1.0f, Color::Hex(0x4A360A)}});
    const Vec2 origin{0, -1.05f};
    // Art-deco sunburst: alternating rays and concentric arcs from below the screen.
    bmp.Paint([=](Vec2 p) {
        Vec2 d = p - origin;
        float angle = std::atan2(d.x, d.y) * engine::RAD_TO_DEG;
        float ray = engine::mathf::Repeat(angle, 9.0f) < 4.5f ? 0.06f : 0.0f;
        float r = d.Length() / 0.25f;
        float arc = std::fabs(r - std::round(r)) * 0.25f;
        float line = (1.0f - Brush::Smoothstep(0.002f, 0.005f, arc)) * 0.18f;
        return Color::Hex(0xD7BB18).WithAlpha(ray + line);
    });
    Light(bmp, origin + Vec2{0, 0.35f}, 0.6f, Color::Hex(0xFFD54A, 0.3f));
    Scatter(bmp, 0.1f, 0.28f, 97u, [](Vec2 d, float v) {
        float x = std::fabs(d.x), y = std::fabs(d.y);
        float glint = std::exp(-x * 900.0f) * std::max(0.0f, 1.0f - y / 0.02f) + std::exp(-y * 900.0f) * std::max(0.0f, 1.0f - x / 0.02f);
        return Color::Hex(0xFFF0B0).WithAlpha(std::min(1.0f, glint) * (0.3f + 0.5f * v));
    });
    return Finish(bmp, 0.5f);
}

engine::SpritePtr Monochrome() {
    Bitmap bmp = Backdrop({{0.0f, Color::Hex(0x060606)}, {0.6f, Color::Hex(0x161616)}, {1.0f, Color::Hex(0x2A2A2A)}});
    // Halftone dots that grow towards the bottom.
    bmp.Paint([](Vec2 p) {
        const float cell = 0.05f;
        Vec2 q = S::Rotate(p, 45.0f) / cell;
        Vec2 f{q.x - std::round(q.x), q.y - std::round(q.y)};
        float radius = cell * (0.06f + 0.3f * (1.0f - p.y) * 0.5f);
        float a = 1.0f - Brush::Smoothstep(radius - 0.002f, radius + 0.002f, f.Length() * cell);
        return Color::White().WithAlpha(0.09f * a);
    });
    Light(bmp, {0, 0.2f}, 0.8f, Color::White().WithAlpha(0.08f));
    return Finish(bmp, 0.6f);
}

}  // namespace

void BackgroundArt::AddRecipes(SpriteRecipes& out) {
    out.push_back({"bg_standard_1", StandardNight});
    out.push_back({"bg_standard_2", StandardGrid});
    out.push_back({"bg_exclusive_1", Sunset});
    out.push_back({"bg_exclusive_2", Ocean});
    out.push_back({"bg_exclusive_3", Forest});
    out.push_back({"bg_exclusive_4", Candy});
    out.push_back({"bg_exclusive_5", Lava});
    out.push_back({"bg_exclusive_6", Ice});
    out.push_back({"bg_exclusive_7", Gold});
    out.push_back({"bg_exclusive_8", Monochrome});
}

engine::Color BackgroundArt::WallColor(int designIndex, bool exclusive) {
    static const Color cyan = Color::Hex(0x27E8F5);
    static const Color walls[EXCLUSIVE_DESIGNS] = {
        Color::Hex(0xFFC94D),  // sunset: warm sun yellow
        Color::Hex(0x3DFFD2),  // ocean: aquamarine
        Color::Hex(0xA6FF4D),  // forest: firefly lime
        Color::Hex(0x7CFFE0),  // candy: mint
        Color::Hex(0xFFB020),  // lava: amber
        Color::Hex(0xD4F6FF),  // ice: frost white
        Color::Hex(0xFFD54A),  // gold
        Color::Hex(0xFFFFFF),  // monochrome: white
    };
    if (!exclusive || designIndex < 1 || designIndex > EXCLUSIVE_DESIGNS) return cyan;
    return walls[designIndex - 1];
}

}  // namespace art
