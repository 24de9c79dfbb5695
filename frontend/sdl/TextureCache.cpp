#include "frontend/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/Log.h"
#include "frontend/sdl/EvictUnused.h"
#include "frontend/sdl/PaddedPicture.h"

namespace frontend {

namespace {

// Half a second at 60 frames a second, looked at twice a second. The menu's pictures once a game
// has started, and the designs' backdrops a game moves through, would otherwise hold megabytes no
// frame shows, and the game's first pictures are made beside them: with three seconds, that was
// the session's highest memory. One is read in again when it shows again, a fraction of a
// millisecond for a picture of the menu (and a game longer than three seconds read the menu's
// pictures again anyway).
constexpr long long UNUSED_FRAMES = 30;
constexpr long long SWEEP_EVERY = 30;

// The user data of a texture made from a sprite says what the renderer needs to know of it.
char gPadded, gPaddedOpaque;

// On SDL's software renderer a picture is made a texture that can be locked, which hands over its
// own texels at no cost in time or memory, so that the game can stretch it itself
// (PictureStretcher: a backdrop) or fill turned quads of it (TriangleBlender). A GPU's renderer
// would keep a second copy for that.
bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A picture's texture (see PaddedPicture for its border).
SDL_Texture* FromPadded(SDL_Renderer* renderer, const PaddedPicture& p) {
    const int access = Software(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, p.width + 2, p.height + 2);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, p.texels.get(), p.pitch());
    SDL_SetTextureUserData(t, p.opaque ? &gPaddedOpaque : &gPadded);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, p.uniform ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

// A soft round falloff, brightest at the centre: the shape of a light's glow.
SDL_Texture* MakeGlow(SDL_Renderer* renderer) {
    constexpr int SIZE = 128;
    std::vector<uint8_t> px(SIZE * SIZE * 4);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float t = d >= 1 ? 0 : (1 - d * d);
            uint8_t* p = &px[(y * SIZE + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(t * t * 255 + 0.5f);
        }
    return FromPadded(renderer, PaddedPicture::From(px.data(), SIZE, SIZE));
}

}  // namespace

bool PaddedTexture(SDL_Texture* texture) {
    void* data = texture ? SDL_GetTextureUserData(texture) : nullptr;
    return data == &gPadded || data == &gPaddedOpaque;
}

bool OpaqueTexture(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &gPaddedOpaque; }

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) { entries_.reserve(256); }

SDL_Texture* TextureCache::Glow() {
    if (!glow_) glow_ = MakeGlow(renderer_);
    return glow_;
}

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (glow_) SDL_DestroyTexture(glow_);
}

namespace {

// A sprite's picture laid out for its texture, read from its file if it is a baked one (nothing,
// with one log line, if it has no usable pixels). The pixels read go before the texture is made:
// a picture's three copies at once (read, laid out, uploaded) would raise the game's peak by a
// screen-sized picture at each change of backdrop.
std::optional<PaddedPicture> LayOut(const engine::Sprite& s) {
    const size_t need = static_cast<size_t>(s.width) * s.height * 4;
    std::vector<uint8_t> read;
    if (s.pixels.empty() && s.source) read = s.source->ReadPixels();
    const std::vector<uint8_t>& pixels = s.pixels.empty() ? read : s.pixels;
    if (s.width <= 0 || s.height <= 0 || pixels.size() < need) {
        engine::Log::Warning("sprite \"" + s.name + "\" has no usable pixels; it is not drawn");
        return std::nullopt;
    }
    return PaddedPicture::From(pixels.data(), s.width, s.height);
}

}  // namespace

SDL_Texture* TextureCache::Make(const engine::Sprite& s) {
    std::optional<PaddedPicture> picture = prefetch_.Take(s, whileWaiting_);
    if (!picture) picture = LayOut(s);
    if (!picture) return nullptr;
    SDL_Texture* t = FromPadded(renderer_, *picture);
    if (!t) engine::Log::Warning("sprite \"" + s.name + "\": no texture (" + SDL_GetError() + ")");
    return t;
}

SDL_Texture* TextureCache::Get(const engine::Sprite& sprite) {
    auto [it, added] = entries_.try_emplace(sprite.id);
    Entry& e = it->second;
    if (!added && e.version != sprite.version) {
        Destroy(e.texture);
        added = true;
    }
    if (added) {
        e.texture = Make(sprite);
        e.version = sprite.version;
    }
    e.lastUsed = frame_;
    return e.texture;
}

void TextureCache::Prefetch(const std::vector<engine::SpritePtr>& sprites) {
    constexpr long long KEPT_FRAMES = 10;
    prefetch_.Start(sprites);
    prefetchUntil_ = frame_ + KEPT_FRAMES;
}

void TextureCache::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    if (onDestroy_) onDestroy_(texture);
    SDL_DestroyTexture(texture);
}

void TextureCache::Sweep() {
    for (uint64_t id : letGo_) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.lastUsed == frame_) continue;
        Destroy(it->second.texture);
        entries_.erase(it);
    }
    letGo_.clear();
    ++frame_;
    if (frame_ == prefetchUntil_) prefetch_.Finish();
    if (frame_ % SWEEP_EVERY != 0) return;
    // The cache's own Destroy, which tells who keeps the texture's address.
    EvictIf(
        entries_, [&](uint64_t, const Entry& e) { return frame_ - e.lastUsed > UNUSED_FRAMES; },
        [this](const Entry& e) { Destroy(e.texture); });
}

void TextureCache::KeepOnly(const std::vector<engine::SpritePtr>& sprites) {
    std::unordered_set<uint64_t> kept;
    for (const engine::SpritePtr& s : sprites)
        if (s) kept.insert(s->id);
    EvictIf(
        entries_, [&](uint64_t id, const Entry&) { return !kept.count(id); }, [this](const Entry& e) { Destroy(e.texture); });
}

void DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

}  // namespace frontend
