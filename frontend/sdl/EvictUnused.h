// The one eviction rule of the renderer's caches: an entry no frame has used for as many frames as
// `maxAgeOf` gives for it has its texture destroyed and is dropped.
#pragma once

struct SDL_Texture;

namespace frontend {

void DestroyTexture(SDL_Texture* texture);

// `entries` maps keys to values with `lastUsed` (a frame number) and the texture `textureOf` gives;
// `maxAgeOf` gives each value's age in frames past which it goes.
template <class Map, class MaxAgeOf, class TextureOf>
void EvictUnused(Map& entries, long long frame, MaxAgeOf maxAgeOf, TextureOf textureOf) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed <= maxAgeOf(it->second)) {
            ++it;
            continue;
        }
        DestroyTexture(textureOf(it->second));
        it = entries.erase(it);
    }
}

}  // namespace frontend
