#include "frontend/sdl/TtfTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace frontend {

namespace {

TTF_Font* OpenFont(const char* path) {
    TTF_Font* f = TTF_OpenFont(path, 32);
    if (!f) {
        engine::Log::Warning(std::string("font ") + path + " could not be opened (" + TTF_GetError() +
                             "); text in that weight is not drawn");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

}  // namespace

TtfTextRasterizer::TtfTextRasterizer(const char* regularPath, const char* boldPath) {
    if (TTF_Init() != 0) {
        engine::Log::Warning(std::string("SDL_ttf did not start (") + TTF_GetError() + "); text is not drawn");
        return;
    }
    ttfStarted_ = true;
    regular_ = OpenFont(regularPath);
    bold_ = OpenFont(boldPath);
}

TtfTextRasterizer::~TtfTextRasterizer() {
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (ttfStarted_) TTF_Quit();
}

SDL_Surface* TtfTextRasterizer::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                       TextAlign align) {
    TTF_Font* font = bold ? bold_ : regular_;
    if (!font || text.empty()) return nullptr;
    // SDL_ttf reads up to a NUL: a label with one inside shows the part before it.
    const std::string terminated(text);
    // Setting a size drops the glyphs SDL_ttf keeps drawn, even the same size: labels one after
    // another at one size (a screen's captions) draw from the kept ones, in half the time.
    int& size = bold ? boldSize_ : regularSize_;
    if (size != pixelSize) TTF_SetFontSize(font, pixelSize);
    size = pixelSize;
    static constexpr int ALIGN[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, ALIGN[std::clamp(static_cast<int>(align), 0, 2)]);
    return TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(std::max(0, wrapWidth)));
}

}  // namespace frontend
