// Text drawn through stb_truetype, for builds without SDL_ttf (the browser's): the same fonts,
// unhinted, each glyph at its exact fractional place, lines broken and aligned as SDL_ttf does.
#pragma once
#include <memory>
#include <vector>

#include "frontend/sdl/TextRasterizer.h"

namespace frontend {

class StbTextRasterizer : public TextRasterizer {
public:
    // Reads the two font files; a missing or unreadable one is logged once and its text not drawn.
    StbTextRasterizer(const char* regularPath, const char* boldPath);
    ~StbTextRasterizer() override;
    StbTextRasterizer(const StbTextRasterizer&) = delete;
    StbTextRasterizer& operator=(const StbTextRasterizer&) = delete;

    bool HasFonts() const override { return regular_ && bold_; }
    SDL_Surface* Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) override;
    // Whether both weights have a glyph of their own for every character of `text` (line breaks
    // aside), so that none of it shows as the missing-glyph box.
    bool Covers(std::string_view text) const;

    struct Face;

private:
    std::unique_ptr<Face> regular_, bold_;
    std::vector<unsigned char> coverage_, glyph_;  // scratch kept for its capacity
};

}  // namespace frontend
