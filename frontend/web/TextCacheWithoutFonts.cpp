// Until the page has its own font rasteriser: the text cache with no fonts, so labels are not
// drawn (SDL_ttf does not exist for the web build).
#include "frontend/sdl/TextCache.h"

#include "engine/Log.h"

namespace frontend {

TextCache::TextCache(SDL_Renderer* renderer, const char*, const char*) : renderer_(renderer) {
    engine::Log::Warning("text is not drawn in this build");
}

TextCache::~TextCache() = default;

const TextTexture& TextCache::Get(std::string_view, int, bool, int, TextAlign) {
    static const TextTexture none;
    return none;
}

void TextCache::Sweep() {}

}  // namespace frontend
