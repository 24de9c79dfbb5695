// The third standard design: a night-blue aurora, shown at random like the other standard looks.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class StandardDesignArt {
public:
    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
