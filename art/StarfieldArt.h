// The starfield's one star: a small bright point with a soft halo, drawn large enough that the
// game only ever shrinks it, so a star stays crisp at any window size.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class StarfieldArt {
public:
    static constexpr int STAR_SIZE = 48;  // pixels; more than any star is ever drawn
    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
