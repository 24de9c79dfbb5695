#include "art/StarfieldArt.h"

#include <cmath>

#include "art/Bitmap.h"
#include "art/Brush.h"

namespace art {

namespace {

engine::SpritePtr SkyStar() {
    Bitmap bmp(StarfieldArt::STAR_SIZE, StarfieldArt::STAR_SIZE);
    bmp.CentreView(static_cast<float>(StarfieldArt::STAR_SIZE));
    bmp.Paint([](Vec2 p) {
        const float r = p.Length();
        // A round core that holds its edge when shrunk, and a faint halo around it.
        const float core = 1.0f - Brush::Smoothstep(0.12f, 0.2f, r);
        const float halo = 0.4f * std::exp(-r * r / (2 * 0.14f * 0.14f));
        const float fade = 1.0f - Brush::Smoothstep(0.4f, 0.5f, r);
        return Color::White().WithAlpha(std::min(1.0f, core + halo) * fade);
    });
    return bmp.ToSprite(static_cast<float>(StarfieldArt::STAR_SIZE));
}

}  // namespace

void StarfieldArt::AddRecipes(SpriteRecipes& out) { out.push_back({"sky_star", SkyStar}); }

}  // namespace art
