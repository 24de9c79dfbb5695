// The eviction rules of the renderer's caches: an entry no frame has used for `maxAge` frames, or
// one a caller picks, has its texture destroyed and is dropped.
#pragma once

struct SDL_Texture;

namespace frontend {

void DestroyTexture(SDL_Texture* texture);

// Drops every entry of `entries` that `goes(key, value)` picks, handing its value to `destroy` first.
template <class Map, class Goes, class Destroy>
void EvictIf(Map& entries, Goes goes, Destroy destroy) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!goes(it->first, it->second)) {
            ++it;
            continue;
        }
        destroy(it->second);
        it = entries.erase(it);
    }
}

// `entries` maps keys to values with `lastUsed` (a frame number) and the texture `TextureOf` gives.
template <class Map, class TextureOf>
void EvictUnused(Map& entries, long long frame, long long maxAge, TextureOf textureOf) {
    EvictIf(
        entries, [&](const auto&, const auto& value) { return frame - value.lastUsed > maxAge; },
        [&](const auto& value) { DestroyTexture(textureOf(value)); });
}

}  // namespace frontend
