// What draws a label's pixels for the text cache: white glyphs over clear, at a pixel size, broken
// into lines at a width and the lines aligned among themselves. The desktop draws through SDL_ttf;
// a build without it (the browser's) through stb_truetype, picked when the game is built.
#pragma once
#include <memory>
#include <string_view>

struct SDL_Surface;

namespace frontend {

enum class TextAlign { Left,
                       Center,
                       Right };

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Both weights opened; a weight that is missing draws nothing.
    virtual bool HasFonts() const = 0;
    // A new ARGB surface the caller frees, white with the glyphs' coverage as alpha, as wide as
    // its widest line and a line's height per line; nullptr when nothing can be drawn. Text stops
    // at a NUL. `wrapWidth` 0 breaks lines only at line breaks.
    virtual SDL_Surface* Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) = 0;
};

// The rasterizer this build draws text with, over the two font files.
std::unique_ptr<TextRasterizer> MakeTextRasterizer(const char* regularPath, const char* boldPath);

}  // namespace frontend
