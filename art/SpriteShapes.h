// The shapes of the game's sprites (size, pixels per unit, pivot, nine-slice borders), written by
// a tool of the build from the art itself. Where no baked file tells a sprite's shape (the
// browser's build bakes none), the art kit hands the sprite out at once as a shell of that shape
// and draws its pixels after the first frames, or when it is first drawn: the first frame waits
// only for the pictures it shows.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace art {

class SpriteShapes {
public:
    struct Shape {
        int width = 0, height = 0;
        float pixelsPerUnit = 100;
        engine::Vec2 pivot{0.5f, 0.5f};
        float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    };

    // The table of these sprites as text: this build of the art's stamp, then a line a sprite.
    static std::string Describe(const std::vector<engine::SpritePtr>& sprites);
    // Uses a table from now on. One written by another build of the art, or one that does not
    // read whole, is refused (false) and none is used: every sprite is then drawn when wanted.
    static bool Use(std::string_view table);
    static void Clear();
    // The shape of the sprite named `name` in the table in use.
    static std::optional<Shape> Find(std::string_view name);
    // The shape applied to a sprite (its pixels left alone).
    static void Apply(const Shape& shape, engine::Sprite& sprite);
};

}  // namespace art
