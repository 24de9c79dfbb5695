#include "art/StandardDesignArt.h"

#include <cmath>

#include "art/BackgroundArt.h"
#include "art/Bitmap.h"
#include "art/Brush.h"
#include "art/Noise.h"

namespace art {

namespace {

constexpr float UNIT = BackgroundArt::HEIGHT / 2.0f;

// Night blue to violet, with curtains of green and magenta light waving across the upper half.
// Its stars are the scene's starfield, drawn at the window's resolution: dots in this small
// picture would be scaled up into a grid of squares. For the same reason everything in it is soft:
// the picture is stretched nearly five times over a wide window, so a fine streak or a sharp
// curtain edge would show as blocky bands; the curtains' edges fade over a tenth of the picture
// and their folds are a few broad swells of light.
engine::SpritePtr Aurora() {
    Bitmap bmp(BackgroundArt::WIDTH, BackgroundArt::HEIGHT);
    bmp.CentreView(UNIT);
    const std::vector<std::pair<float, Color>> sky = {
        {0.0f, Color::Hex(0x081030)}, {0.55f, Color::Hex(0x14154A)}, {1.0f, Color::Hex(0x2A1457)}};
    bmp.Paint([&](Vec2 p) { return Brush::Gradient(sky, (1.0f - p.y) * 0.5f); });
    // Two curtains: each a wavy band whose light falls off below it, in broad folds.
    struct Curtain {
        float height, amplitude, frequency, phase;
        Color colour;
    };
    const Curtain curtains[] = {{0.45f, 0.12f, 5.0f, 0.3f, Color::Hex(0x36F5A8, 0.34f)},
                                {0.2f, 0.09f, 7.0f, 1.9f, Color::Hex(0xD04CFF, 0.26f)}};
    for (const Curtain& c : curtains) {
        bmp.AddLight([c](Vec2 p) {
            const float edge = c.height + c.amplitude * std::sin(p.x * c.frequency + c.phase) +
                               0.05f * (Noise::Fractal({p.x * 2, 0.5f}, 2, 77u) - 0.5f);
            const float below = edge - p.y;
            if (below < -0.28f || below > 0.8f) return Color::Clear();
            const float rise = Brush::Smoothstep(-0.28f, 0.12f, below);
            const float fall = std::exp(-std::max(below - 0.12f, 0.0f) * 5.0f) * Brush::Smoothstep(0.8f, 0.5f, below);
            const float folds = 0.75f + 0.25f * Noise::Fractal({p.x * 5, 0.0f}, 2, 91u);
            return c.colour.WithAlpha(c.colour.a * rise * fall * folds);
        });
    }
    // Darker corners draw the eye to the arena.
    bmp.Paint([](Vec2 p) {
        const float r = Vec2{p.x / 0.6f, p.y}.Length();
        return Color::Black().WithAlpha(0.5f * Brush::Smoothstep(0.55f, 1.45f, r));
    });
    return bmp.ToSprite(100, true);
}

}  // namespace

void StandardDesignArt::AddRecipes(SpriteRecipes& out) { out.push_back({"bg_standard_3", Aurora}); }

}  // namespace art
