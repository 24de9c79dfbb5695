// Sprites drawn in the arena: walls, lights, particles, the event box and its pickups, the
// watcher arrow and the tutorial finger. Sizes are chosen so each is about one world unit.
#pragma once
#include "art/SpriteRecipe.h"

namespace art {

class WorldArt {
public:
    static void AddRecipes(SpriteRecipes& out);
};

}  // namespace art
