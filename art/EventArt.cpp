#include "art/EventArt.h"

#include <algorithm>
#include <cmath>

#include "art/Bitmap.h"
#include "art/Brush.h"
#include "art/Sdf.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec2;
using S = Sdf;

// A thin falling streak, bright at its head (the bottom) and fading up its tail.
engine::SpritePtr RainStreak() {
    Bitmap bmp(64, 64);
    bmp.CentreView(64);
    bmp.Paint([](Vec2 p) {
        const float across = 1.0f - Brush::Smoothstep(0.0f, 0.035f, std::fabs(p.x));
        const float along =
            Brush::Smoothstep(0.48f, -0.1f, p.y) * (1.0f - Brush::Smoothstep(-0.4f, -0.48f, p.y));
        return Color::White().WithAlpha(std::clamp(across * along, 0.0f, 1.0f));
    });
    return bmp.ToSprite(64);
}

// A bright ring with a soft glow either side: the blast front of the nuke.
engine::SpritePtr ShockRing() {
    Bitmap bmp(128, 128);
    bmp.CentreView(128);
    auto ring = [](Vec2 p) { return S::Ring(p, 0.38f, 0.04f); };
    bmp.Glow(ring, Color::White().WithAlpha(0.9f), 0.08f);
    bmp.Fill(ring, Color::White(), 2);
    return bmp.ToSprite(128);
}

// Black in the middle, a deep violet towards the edges: the arena with the lights out.
engine::SpritePtr DarkBackdrop() {
    Bitmap bmp(64, 64);
    bmp.CentreView(64);
    const Color centre = Color::Hex(0x05060F), edge = Color::Hex(0x1A0B33);
    bmp.Paint([&](Vec2 p) { return Color::Lerp(centre, edge, Brush::Smoothstep(0.1f, 0.7f, p.Length())); });
    return bmp.ToSprite(64);
}

}  // namespace

void EventArt::AddRecipes(SpriteRecipes& out) {
    out.push_back({"rain_streak", RainStreak});
    out.push_back({"shock_ring", ShockRing});
    out.push_back({"dark_backdrop", DarkBackdrop});
}

}  // namespace art
