// Writes the table of the game's sprite shapes, run under node at build time:
// `node make_sprite_shapes.js FILE`. The page reads it, so its sprites can be handed out before
// they are drawn (see art/SpriteShapes.h).
#include <cstdio>
#include <fstream>
#include <vector>

#include "art/ArtKit.h"
#include "art/SpriteShapes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprite_shapes FILE\n");
        return 2;
    }
    std::vector<engine::SpritePtr> sprites;
    for (const std::string& name : art::ArtKit::Names()) sprites.push_back(art::ArtKit::Make(name));
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << art::SpriteShapes::Describe(sprites);
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_sprite_shapes: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
