// Every sprite of the game, drawn by our own code on first request and cached: world sprites,
// interface shapes and icons, backdrops and ball designs, looked up by asset name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace art {

class ArtKit {
public:
    // The sprite named `name`, drawn once and shared afterwards. An unknown name logs one warning
    // and gets a small magenta checkerboard, so a typo shows on screen instead of crashing.
    static engine::SpritePtr Get(std::string_view name);
    // A freshly drawn copy, bypassing the cache; nullptr for an unknown name. For tools and tests.
    static engine::SpritePtr Make(std::string_view name);
    static bool Has(std::string_view name);
    // Every asset name, sorted.
    static std::vector<std::string> Names();

    // The walls' colour that goes with a design (see BackgroundArt).
    static engine::Color WallColor(int designIndex, bool exclusive);
};

}  // namespace art
