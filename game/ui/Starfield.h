// The stars of the standard night sky, drawn as small sprites over the backdrop's colours at the
// window's own resolution, so they stay crisp at any window shape and size. Stars sit in a sky of
// fixed cells in canvas units: a larger window shows more of the same sky at the same density, and
// a resize keeps every star where it was. On a child of the backdrop's design picture; shown only
// while that picture is the design it belongs to.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

namespace game {

class Starfield : public engine::Component {
public:
    static constexpr float CELL = 72;       // canvas units of sky per possible star
    static constexpr float DENSITY = 0.6f;  // the share of cells that hold a star
    // A window far wider than tall (or the reverse) crops the sky to a sliver of an enormous
    // canvas; past this many cells they grow instead, so a strange shape costs no more stars than
    // a big screen does.
    static constexpr float MAX_CELLS = 4096;
    static constexpr float MIN_SIZE = 9, MAX_SIZE = 24;  // canvas units across

    engine::SpritePtr starSprite;          // set by the scene
    std::string design = "bg_standard_1";  // the backdrop picture these stars belong to
    // Where the picture's sky begins, as a fraction of its height from the bottom: no stars
    // below it (a horizon). The picture covers the window, so the line moves with its crop.
    float skyFrom = 0;

    int starCount() const { return stars; }

    void Update() override;

private:
    void Rebuild(engine::Vec2 size);
    void Clear();
    bool DesignShown() const;

    engine::Vec2 builtFor{-1, -1};
    int stars = 0;
};

}  // namespace game
