// The ball and its eight shop designs. Every ball is 128 px with its core 80 px across, so at 80
// pixels per unit the core is exactly one world unit wide and the glow spills round it.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class BallArt {
public:
    static constexpr int SIZE = 128;
    static constexpr float PIXELS_PER_UNIT = 80;
    static constexpr float CORE_RADIUS = 0.5f;  // world units
    static constexpr int DESIGNS = 8;

    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
