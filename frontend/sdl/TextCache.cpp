/*
 * Looks up each label by its text, clamped size, wrap width, alignment and weight, and renders it
 * to a texture only on a miss. Failures are stored as well, as a null texture, so a label that
 * cannot be drawn is not retried while its entry lasts. Age is counted in calls to Sweep, which
 * advances the frame number that Get stamps on each entry it returns.
 */
#include "frontend/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "frontend/sdl/EvictUnused.h"

namespace frontend {

namespace {

constexpr long long kUnusedFrames = 300;
constexpr int kMaxPixelSize = 1024;  // beyond this a glyph texture is larger than any window

TTF_Font* OpenFont(const char* path) {
    // The 32 is only a starting size: Render sets the size before each label, so one font serves
    // them all.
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

TextCache::TextCache(SDL_Renderer* renderer, const char* regularPath, const char* boldPath) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        engine::Log::Warning(std::string("SDL_ttf did not start (") + TTF_GetError() + "); text is not drawn");
        return;
    }
    ttfStarted_ = true;
    regular_ = OpenFont(regularPath);
    bold_ = OpenFont(boldPath);
}

// The renderer must still exist here, and the fonts have to close before TTF_Quit.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (ttfStarted_) TTF_Quit();
}

const TextTexture& TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    // Out-of-range requests share an entry: sizes 0 and 1 both become 1, and 2000 becomes 1024.
    const KeyView key{text, std::clamp(pixelSize, 1, kMaxPixelSize), std::max(0, wrapWidth), static_cast<int>(align),
                      bold};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e{Render(key), frame_};
        // The stored key owns a copy of the text, since the view borrows the caller's.
        it = entries_.emplace(Key{std::string(text), key.size, key.wrap, key.align, bold}, e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

TextTexture TextCache::Render(const KeyView& key) {
    TTF_Font* font = key.bold ? bold_ : regular_;
    if (!font || key.text.empty()) return {};
    ++renders_;
    // SDL_ttf reads up to a NUL: a label with one inside shows the part before it.
    const std::string text(key.text);
    TTF_SetFontSize(font, key.size);
    // Indexed by TextAlign's values, so the order must match that enum.
    static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, kAlign[std::clamp(key.align, 0, 2)]);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(key.wrap));
    if (!surface) return {};
    TextTexture out{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

void TextCache::Sweep() {
    ++frame_;
    if (frame_ % 60 == 0) EvictUnused(entries_, frame_, kUnusedFrames, [](const Entry& e) { return e.image.texture; });
}

}  // namespace frontend
