// One entry of the sprite catalogue: an asset name and the code that draws it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace art {

struct SpriteRecipe {
    std::string name;
    std::function<engine::SpritePtr()> make;
};
using SpriteRecipes = std::vector<SpriteRecipe>;

}  // namespace art
