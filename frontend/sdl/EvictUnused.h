// The one eviction rule of the renderer's caches: an entry no frame has used for `maxAge` frames
// has its texture destroyed and is dropped.
#pragma once

struct SDL_Texture;

namespace frontend {

void DestroyTexture(SDL_Texture* texture);

// `entries` maps keys to values with `lastUsed` (a frame number) and the texture `TextureOf` gives.
template <class Map, class TextureOf>
void EvictUnused(Map& entries, long long frame, long long maxAge, TextureOf textureOf) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed <= maxAge) {
            ++it;
            continue;
        }
        DestroyTexture(textureOf(it->second));
        it = entries.erase(it);
    }
}

}  // namespace frontend
