/*
 * Picks the text backend at compile time: with QV_TEXT_STB defined the factory builds the stb
 * class, otherwise the SDL_ttf one.
 */
#include "frontend/sdl/TextRasterizer.h"

#if defined(QV_TEXT_STB)
#include "frontend/sdl/StbTextRasterizer.h"
#else
#include "frontend/sdl/TtfTextRasterizer.h"
#endif

namespace frontend {

std::unique_ptr<TextRasterizer> MakeTextRasterizer(const char* regularPath, const char* boldPath) {
#if defined(QV_TEXT_STB)
    return std::make_unique<StbTextRasterizer>(regularPath, boldPath);
#else
    return std::make_unique<TtfTextRasterizer>(regularPath, boldPath);
#endif
}

}  // namespace frontend
