/*
 * Looks labels up by text, size, weight, wrap width and alignment, and on a miss has the
 * rasterizer draw a surface that becomes a texture. Get stamps the entry it returns with the
 * current frame number, which Sweep advances and compares against; KeepOnly goes by text alone.
 * The map owns the textures and the destructor destroys those left, so the renderer must outlive
 * the cache.
 */
#include "frontend/sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "frontend/sdl/EvictUnused.h"

namespace frontend {

namespace {

constexpr long long UNUSED_FRAMES = 300;
constexpr int MAX_PIXEL_SIZE = 1024;  // beyond this a glyph texture is larger than any window

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const char* regularPath, const char* boldPath)
    : TextCache(renderer, MakeTextRasterizer(regularPath, boldPath)) {}

TextCache::TextCache(SDL_Renderer* renderer, std::unique_ptr<TextRasterizer> rasterizer)
    : renderer_(renderer), rasterizer_(std::move(rasterizer)) {}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
}

const TextTexture& TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    // Clamped before the lookup, so requests that draw alike share one entry: size 5000 becomes
    // 1024, wrap -5 becomes 0.
    const KeyView key{text, std::clamp(pixelSize, 1, MAX_PIXEL_SIZE), std::max(0, wrapWidth), static_cast<int>(align),
                      bold};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A failed render is stored too, with a null texture, so it is not tried again while the
        // entry lasts.
        Entry e{Render(key), frame_};
        it = entries_.emplace(Key{std::string(text), key.size, key.wrap, key.align, bold}, e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

TextTexture TextCache::Render(const KeyView& key) {
    if (!rasterizer_ || key.text.empty()) return {};
    ++renders_;
    SDL_Surface* surface =
        rasterizer_->Render(key.text, key.size, key.bold, key.wrap, static_cast<TextAlign>(std::clamp(key.align, 0, 2)));
    if (!surface) return {};
    TextTexture out{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

void TextCache::KeepOnly(const std::vector<std::string>& texts) {
    // The views point into `texts`, which outlives this set.
    const std::unordered_set<std::string_view> kept(texts.begin(), texts.end());
    EvictIf(
        entries_, [&](const auto& key, const Entry&) { return !kept.count(key.text); },
        [](const Entry& e) { DestroyTexture(e.image.texture); });
}

void TextCache::Sweep() {
    ++frame_;
    if (frame_ % 60 == 0) EvictUnused(entries_, frame_, UNUSED_FRAMES, [](const Entry& e) { return e.image.texture; });
}

}  // namespace frontend
