// Draws the page's icons from the game's own icon art, run under node at build time:
// `node make_icons.js FOLDER` writes icon-192.png and icon-512.png into FOLDER.
#include <cstdio>
#include <string>

#include "art/AppIcon.h"
#include "frontend/sdl/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    for (int size : {192, 512}) {
        const engine::SpritePtr icon = art::DrawAppIcon(size);
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        std::string why;
        if (!frontend::WritePng(path, icon->pixels.data(), icon->width, icon->height, icon->width * 4, &why)) {
            std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), why.c_str());
            return 1;
        }
    }
    return 0;
}
