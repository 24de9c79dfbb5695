// Draws the game's icon — a ball inside four short walls on the night-blue backdrop — as a PNG.
// Run at build time: make_icon OUT.png [SIZE]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "art/Bitmap.h"
#include "art/Sdf.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: the size must be from 16 to 1024\n");
        return 2;
    }
    using art::Sdf;
    using engine::Color;
    using engine::Vec2;
    art::Bitmap icon(size, size);
    icon.CentreView(size / 2.0f);  // shape space from -1 to 1
    icon.Fill([](Vec2 p) { return Sdf::Box(p, {0.96f, 0.96f}, 0.22f); }, Color::Hex(0x0B1026));
    const Color wall = Color::Hex(0x3CC8FF);
    // Four walls already shortened by a few hits, slid off the middle as a drag leaves them.
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{0.12f, 0.70f}, {0.42f, 0.055f}, 0.05f); }, wall, 2);
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{0.12f, -0.70f}, {0.42f, 0.055f}, 0.05f); }, wall, 2);
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{-0.70f, -0.10f}, {0.055f, 0.36f}, 0.05f); }, wall, 2);
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{0.70f, -0.10f}, {0.055f, 0.36f}, 0.05f); }, wall, 2);
    const Vec2 ball{0.18f, 0.16f};
    icon.Glow([ball](Vec2 p) { return Sdf::Circle(p - ball, 0.17f); }, Color::Hex(0xFF5A5A, 0.6f), 0.07f);
    icon.Fill([ball](Vec2 p) { return Sdf::Circle(p - ball, 0.17f); }, Color::Hex(0xFF5A5A), 2);

    const engine::SpritePtr sprite = icon.ToSprite(1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite->pixels.data()),
                                                              sprite->width, sprite->height, 32, sprite->width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, argv[1]) != 0) {
        std::fprintf(stderr, "make_icon: cannot write %s (%s)\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);
    return 0;
}
