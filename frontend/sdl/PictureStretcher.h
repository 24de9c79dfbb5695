// Stretches an opaque picture over a rectangle of the window's own surface with linear filtering,
// giving exactly the pixels SDL's software renderer gives for the same copy in a fraction of its
// time: the backdrop's design picture is stretched to the whole window this way when a screen
// first shows, where SDL's own stretch was the dearest work of a window's first frame.
//
// It only enlarges, by scales at which every sample falls on a whole 16.16 position (twice, four
// times as large: the backdrop's picture is a quarter of the usual window, a sixteenth of a
// phone's); SDL's arithmetic there, found by drawing test pictures both ways (black-box; nothing
// of SDL read):
// output pixel i of n from m texels lies at i * s + s / 2 - 1/2 texel, with s = (m << 16) / n in
// 16.16 fixed point, rounded down; the weight of the texel after it is the position's fraction cut
// to 7 bits, and the four texels around the point are weighted together, the sum cut by 14 bits.
// The window's fourth byte is left as it was.
//
// Like PixelBlender it only works where it has shown that it gives SDL's pixels: the first time it
// is asked, on a software renderer drawing into its window, it stretches test pictures both ways
// and stays off if a single bit differs.
#pragma once
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace frontend {

class PictureStretcher {
public:
    explicit PictureStretcher(SDL_Renderer* renderer);

    // Whether stretching here gives SDL's pixels: checked once, the first time it is asked while the
    // renderer draws into its window unclipped; until then, and on any other renderer, false.
    bool Ready();
    // Stretches the picture inside the one-texel border of `texture` (an opaque RGBA32 picture that
    // can be locked, as TextureCache makes them) over the window's pixels from (x, y), `width` x
    // `height`, all inside the window and larger than the picture each way by such a scale, as SDL
    // would copy it there unblended. False, drawing nothing, when it cannot (not Ready, a texture it
    // cannot read, a rectangle past the window's edges, another scale).
    bool Stretch(SDL_Texture* texture, int x, int y, int width, int height);
    // Whether it would stretch `texture` to that size (when Ready, and inside the window).
    static bool Takes(SDL_Texture* texture, int width, int height);
    // The arithmetic alone: the `fromWidth` x `fromHeight` texels of RGBA32 rows `fromPitch` bytes
    // apart starting at `from`, which has one more texel readable on every side, stretched into
    // `width` x `height` pixels of the window's layout (blue, green, red, and a fourth byte left as
    // it was), rows `pitch` bytes apart. `wide` lets it use the processor's widest steps (AVX2)
    // where it has them; the narrower ones give the same pixels.
    static void StretchPixels(const uint8_t* from, int fromPitch, int fromWidth, int fromHeight, uint8_t* to,
                              int pitch, int width, int height, bool wide = true);
    // Pictures stretched here since it was made.
    int stretches() const { return stretches_; }

private:
    enum class State { Unknown,
                       On,
                       Off };
    SDL_Surface* Target() const;
    bool Calibrate();
    bool Draw(SDL_Texture* texture, int x, int y, int width, int height);

    SDL_Renderer* renderer_;
    bool software_ = false;
    State state_ = State::Unknown;
    int stretches_ = 0;
};

}  // namespace frontend
