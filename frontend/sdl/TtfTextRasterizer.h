// Text drawn through SDL_ttf (FreeType, lightly hinted): the desktop's.
#pragma once
#include "frontend/sdl/TextRasterizer.h"

struct _TTF_Font;

namespace frontend {

class TtfTextRasterizer : public TextRasterizer {
public:
    // Opens the two fonts; a missing font is logged once and its text is not drawn.
    TtfTextRasterizer(const char* regularPath, const char* boldPath);
    ~TtfTextRasterizer() override;
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    bool HasFonts() const override { return regular_ && bold_; }
    SDL_Surface* Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) override;

private:
    _TTF_Font* regular_ = nullptr;
    _TTF_Font* bold_ = nullptr;
    bool ttfStarted_ = false;
    int regularSize_ = -1, boldSize_ = -1;  // the size each font was last set to (-1: not yet)
};

}  // namespace frontend
