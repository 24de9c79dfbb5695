// The GPU side of our sprites: one texture per sprite, made on first use and remade when the
// sprite's pixels change, plus the soft glow the renderer uses for lights and plain particles.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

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
    // Frees textures no frame has used for a while (sprites of scenes left behind). Called at the
    // end of each frame.
    void Sweep();
    // A scene has been loaded: the textures of every sprite but `sprites` (what the new scene
    // holds) go at once, so that the new scene's pictures take the old one's memory instead of
    // adding to it.
    void KeepOnly(const std::vector<engine::SpritePtr>& sprites);
    // The sprite's texture goes at the end of this frame unless this frame draws it (a backdrop
    // another has replaced: the largest picture there is).
    void LetGo(uint64_t spriteId) { letGo_.push_back(spriteId); }
    // Called with each texture the cache destroys, before it goes: what is kept by a texture's
    // address elsewhere must go with it, or a new texture at that address would show it.
    void OnDestroy(std::function<void(SDL_Texture*)> call) { onDestroy_ = std::move(call); }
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
    void Destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    SDL_Texture* glow_ = nullptr;
    std::unordered_map<uint64_t, Entry> entries_;
    long long frame_ = 0;
    PicturePrefetch prefetch_;
    long long prefetchUntil_ = 0;  // the frame after which what was read ahead and not asked for goes
    std::function<bool()> whileWaiting_;
    std::function<void(SDL_Texture*)> onDestroy_;
    std::vector<uint64_t> letGo_;  // sprites whose textures go at the end of this frame if unused in it
};

}  // namespace frontend
