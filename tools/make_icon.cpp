// Draws the game's icon (art/AppIcon.h) as a PNG.
// Run at build time: make_icon OUT.png [SIZE]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "art/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
        return 2;
    }
    // atoi turns text that is not a number into 0, which the range check below rejects.
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: the size must be from 16 to 1024\n");
        return 2;
    }
    const engine::SpritePtr sprite = art::DrawAppIcon(size);
    // The surface borrows the sprite's pixels, so `sprite` must outlive it. Rows are packed at 4
    // bytes a pixel: 256 wide gives a pitch of 1024.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite->pixels.data()),
                                                              sprite->width, sprite->height, 32, sprite->width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, argv[1]) != 0) {
        std::fprintf(stderr, "make_icon: cannot write %s (%s)\n", argv[1], SDL_GetError());
        return 1;
    }
    // Frees the surface alone; the pixels still belong to the sprite.
    SDL_FreeSurface(surface);
    return 0;
}
