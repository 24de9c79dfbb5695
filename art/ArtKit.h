// Every sprite of the game, drawn by our own code: world sprites, interface shapes and icons,
// backdrops and ball designs, looked up by asset name. The build bakes them into the asset store,
// so the game reads them instead of drawing them on its way to the first frame.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace art {

class ArtKit {
public:
    // The sprite named `name`, shared. Baked: its size now, its pixels read from the file when the
    // renderer first uploads them (`pixels` stays empty, `LoadPixels` reads them). Not baked, stale
    // or damaged: drawn now and baked again. An unknown name logs one warning and gets a small
    // magenta checkerboard, so a typo shows on screen instead of crashing.
    static engine::SpritePtr Get(std::string_view name);
    // A freshly drawn copy with its pixels, bypassing store and cache; nullptr for an unknown name.
    static engine::SpritePtr Make(std::string_view name);
    // Draws `name` into the asset store unless a whole file of this build is there; true if it is.
    static bool Bake(std::string_view name);
    // Lets go of the shared sprites, so the next Get looks at the store again (tests, tools).
    static void Forget();
    static bool Has(std::string_view name);
    // Every asset name, sorted.
    static std::vector<std::string> Names();

    // The walls' colour that goes with a design (see BackgroundArt).
    static engine::Color WallColor(int designIndex, bool exclusive);
};

}  // namespace art
