// Interface shapes: the panel and button backs (nine-sliced so they stretch to any size), the
// countdown ring, the secondary buttons' outlines and glow, and the wall outlines. All white, coloured by the screen that draws them.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class UiArt {
public:
    // Interface sprites map one pixel to one canvas unit at this density.
    static constexpr float PIXELS_PER_UNIT = 100;
    static constexpr float PANEL_RADIUS = 24;
    // How far the glow of a pill reaches past the pill's edge, in pixels (and canvas units).
    static constexpr float GLOW_PAD = 32;

    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
