// Blends an unscaled picture into the window's own surface, with a colour to multiply it by and
// SDL's alpha or additive blending, giving exactly the pixels SDL's software renderer gives for the
// same copy, several times faster (SDL's blitters for a tinted, blended copy go pixel by pixel
// through general code; the game's walls, outlines and glows are mostly such copies).
//
// It only works where it can prove it gives SDL's pixels: on a software renderer drawing into its
// window, it first draws a test picture both ways for every case it handles (tinted or not, each
// blend) and stays off if a single pixel differs, so another SDL or another pixel layout falls back
// to SDL's own copy instead of looking different.
#pragma once
#include <cstdint>

#include "frontend/sdl/FormatChecks.h"
#include "frontend/sdl/GeometryBatch.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace frontend {

// The window's own surface that a software renderer draws into, for the game to draw into too:
// nullptr while the renderer draws into a texture, or where it is not a plain one of 32-bit
// pixels laid out blue, green, red and one unused byte.
SDL_Surface* WindowSurface(SDL_Renderer* renderer);

class PixelBlender {
public:
    explicit PixelBlender(SDL_Renderer* renderer);

    // Whether blending here gives the pixels SDL gives for copies from a texture of `sourceFormat`
    // (an SDL_PIXELFORMAT; RGBA32 and ARGB8888 are checked, any other is not blended here).
    // Checked once a format, the first time it is asked while the renderer draws into its window
    // unclipped; until then, and on any other renderer, false.
    bool Ready(uint32_t sourceFormat);
    // Blends the picture `pixels` (of `format`, RGBA32 or ARGB8888; rows `width` pixels apart) with
    // its top-left corner at window pixel (x, y), cut to the window, tinted by `color`, as SDL
    // would copy it from a texture of `format`, which must be Ready. False, drawing nothing, while
    // the renderer draws into a texture.
    bool Blend(const uint8_t* pixels, uint32_t format, int width, int height, int x, int y, Rgba color,
               frontend::Blend blend);
    // Whether a picture blended with `color` and `blend` can be prepared (below): added, or tinted.
    static bool Preparable(Rgba color, frontend::Blend blend);
    // Makes the picture `pixels` (of `format`) ready, in place, to be blended with `color` and
    // `blend` again and again: the work of the tint and of the picture's alpha done once. Blended
    // with BlendPrepared from then on, it gives the pixels Blend gives, several times faster.
    static void Prepare(uint8_t* pixels, uint32_t format, int width, int height, Rgba color, frontend::Blend blend);
    bool BlendPrepared(const uint8_t* prepared, int width, int height, int x, int y, frontend::Blend blend);
    // Blends `count` pixels of `pixels` (of `format`) into the window pixels at `to` the way SDL
    // blends the texels of a textured triangle: always through the product by `color` (white
    // included), each step rounded down, leaving 0 in the fourth byte.
    static void BlendSpan(const uint8_t* pixels, uint32_t format, uint8_t* to, int count, Rgba color,
                          frontend::Blend blend);
    // Pictures blended here since it was made.
    int blends() const { return blends_; }
    int preparedBlends() const { return preparedBlends_; }

private:
    SDL_Surface* Target() const;
    bool Calibrate(uint32_t format);
    void BlendInto(SDL_Surface* target, const uint8_t* pixels, uint32_t format, int width, int height, int x, int y,
                   Rgba color, frontend::Blend blend);

    SDL_Renderer* renderer_;
    bool software_ = false;
    FormatChecks checks_;
    int blends_ = 0, preparedBlends_ = 0;
};

}  // namespace frontend
