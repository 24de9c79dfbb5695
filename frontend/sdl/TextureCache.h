// The GPU side of our sprites: one texture per sprite, made on first use and remade when the
// sprite's pixels change, plus the soft glow the renderer uses for lights and plain particles.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/Sprite.h"
#include "frontend/sdl/PicturePrefetch.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace frontend {

// Whether a texture was made from a sprite: the picture sits inside a border of one texel, which
// texture coordinates must not reach.
bool PaddedTexture(SDL_Texture* texture);
// Whether a texture made from a sprite has no texel that lets anything behind it show through.
bool OpaqueTexture(SDL_Texture* texture);

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a sprite (nullptr for an empty or broken one, with one log line).
    SDL_Texture* Get(const engine::Sprite& sprite);
    // A white disc fading from the centre to its rim (made when first asked for).
    SDL_Texture* Glow();
    // Frees textures no frame has used for a while (sprites of scenes left behind).
    void Sweep();
    // Reads the baked ones of `sprites` on a thread of its own, in that order, for the textures
    // asked for next (see PicturePrefetch); what a few frames have not asked for is let go.
    void Prefetch(const std::vector<engine::SpritePtr>& sprites);
    // Work the main thread does instead of waiting while a picture it needs is still being read
    // ahead: called for one short piece at a time, false once there is nothing left (see
    // PicturePrefetch::Take).
    void WhileWaiting(std::function<bool()> work) { whileWaiting_ = std::move(work); }
    // Textures made from pictures read ahead so far.
    int prefetched() const { return prefetch_.taken(); }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        long long lastUsed = 0;
    };
    SDL_Texture* Make(const engine::Sprite& sprite);

    SDL_Renderer* renderer_;
    SDL_Texture* glow_ = nullptr;
    std::unordered_map<uint64_t, Entry> entries_;
    long long frame_ = 0;
    PicturePrefetch prefetch_;
    long long prefetchUntil_ = 0;  // the frame after which what was read ahead and not asked for goes
    std::function<bool()> whileWaiting_;
};

}  // namespace frontend
