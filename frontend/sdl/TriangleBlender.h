// Draws textured triangles of one colour (the game's turned sprites and its spinning trail
// particles) into the window's own surface, giving exactly the pixels SDL's software renderer gives
// for them, several times faster: SDL fills a turned quad pixel by pixel through general code at
// 10 to 13 ns a pixel, the dearest part of a frame of play.
//
// What SDL does was found by drawing with it and comparing: corners cut to whole pixels (toward
// zero); a pixel drawn when its centre lies inside, or on a left or top edge; the texel that of
// the centre's share of each corner's texel, each corner's texel cut to whole texels and the
// highest along each axis taken one lower (when the corners do not all share it), rounded down;
// then the texel multiplied by the colour and blended, each step rounded down, as SDL blends a
// tinted copy, untinted ones too (PixelBlender::BlendSpan).
//
// Like the PixelBlender it proves itself first: on first use of a texture format it draws turned,
// tinted, blended test quads both ways and stays off if a single bit differs, so another SDL
// falls back to SDL's own drawing instead of looking different.
#pragma once
#include <cstdint>
#include <vector>

#include "frontend/sdl/FormatChecks.h"
#include "frontend/sdl/GeometryBatch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace frontend {

class TriangleBlender {
public:
    explicit TriangleBlender(SDL_Renderer* renderer);

    // Whether triangles from `texture` can be drawn here: a texture whose pixels can be read (a
    // streaming one), of RGBA32 or ARGB8888, whose check passed, while the renderer draws into
    // its window unclipped. Checked once a format.
    bool Ready(SDL_Texture* texture);
    // Draws the triangles of `indices` (three a triangle, in order) from `texture`, which must be
    // Ready, blended as SDL would draw them. Nothing is drawn, and it returns false, if any of them
    // is one it does not draw as SDL does: corners of differing colours, texture coordinates
    // outside the picture, a triangle too large, or no window surface (while the renderer draws
    // into a texture, or while a recorder hides the window).
    bool Draw(SDL_Texture* texture, frontend::Blend blend, const DrawVertex* vertices, const int* indices,
              int indexCount);
    // Triangles drawn here since it was made.
    int triangles() const { return triangles_; }

private:
    // A triangle made ready to fill: its corners in half pixels, turned so its area is positive,
    // and each corner's texel.
    struct Setup {
        long long x[3], y[3];
        long long area;
        long long s[3], t[3];
        Rgba color;
    };
    // The texture's pixels, as SDL keeps them.
    struct Picture {
        const uint8_t* pixels;
        int pitch, width, height;
        uint32_t format;
    };

    SDL_Surface* Target() const;
    bool Calibrate(uint32_t format);
    static bool Prepare(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int width, int height,
                        Setup& out);
    void Fill(SDL_Surface* target, const Picture& picture, const Setup& setup, frontend::Blend blend);

    SDL_Renderer* renderer_;
    bool software_ = false;
    FormatChecks checks_;
    std::vector<uint32_t> span_;  // one row's texels, kept between draws
    std::vector<Setup> setups_;
    int triangles_ = 0;
};

}  // namespace frontend
