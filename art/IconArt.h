// The interface icons: white shapes on transparent, 128 px, tinted by the screens that show them.
// Also the pictures of events and challenges, drawn in the same style.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class IconArt {
public:
    static constexpr int SIZE = 128;
    // Icon shapes are drawn in [-1, 1]; this leaves an 8 px transparent margin.
    static constexpr float UNIT_PIXELS = 56;

    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
