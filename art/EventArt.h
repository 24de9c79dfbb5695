// Sprites of the in-game events' effects: the rain streak, the nuke's shock ring and the dark
// backdrop's soft vignette. Each is about one world unit, drawn square so a particle shows it
// at its own shape.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class EventArt {
public:
    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
