// Full-screen portrait backdrops: the two standard night designs and the eight exclusive designs
// sold in the design shop, each with its own palette, pattern and matching wall colour.
#pragma once
#include "art/SpriteRecipe.h"
#include "engine/Math.h"

namespace art {

class BackgroundArt {
public:
    static constexpr int WIDTH = 270, HEIGHT = 480;
    static constexpr int STANDARD_DESIGNS = 2;
    static constexpr int EXCLUSIVE_DESIGNS = 8;

    static void AddRecipes(SpriteRecipes& out);
    // The walls' colour for a design: standard designs (any index) glow cyan; exclusive designs
    // 1..8 take their own; anything else falls back to cyan.
    static engine::Color WallColor(int designIndex, bool exclusive);
};

}  // namespace art
