#include "art/SoundKit.h"

#include <atomic>
#include <map>
#include <mutex>

#include "art/MusicLoops.h"
#include "art/SoundEffects.h"
#include "art/Synth.h"
#include "engine/Log.h"

namespace art {

namespace {

using Catalogue = std::map<std::string, SoundRecipe, std::less<>>;

const Catalogue& Recipes() {
    static const Catalogue catalogue = [] {
        SoundRecipes list;
        SoundEffects::AddRecipes(list);
        MusicLoops::AddRecipes(list);
        Catalogue out;
        for (SoundRecipe& recipe : list) {
            std::string name = recipe.name;
            out.emplace(std::move(name), std::move(recipe));
        }
        return out;
    }();
    return catalogue;
}

// Ids from their own range, so a back end caching by id never confuses our clips with others.
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{0x5A00000000000001ull};
    return next++;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, engine::AudioClipPtr, std::less<>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

engine::AudioClipPtr SoundKit::Make(std::string_view name) {
    auto found = Recipes().find(name);
    if (found == Recipes().end()) return nullptr;
    engine::AudioClipPtr clip = found->second.make();
    clip->name = std::string(name);
    clip->id = NextClipId();
    return clip;
}

engine::AudioClipPtr SoundKit::Get(std::string_view name) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto cached = cache.clips.find(name);
    if (cached != cache.clips.end()) return cached->second;
    engine::AudioClipPtr clip = Make(name);
    if (!clip) {
        engine::Log::Warning("sound: no clip named \"" + std::string(name) + "\"; playing silence");
        clip = Synth::ForSeconds(0.05).ToClip(std::string(name), 0);
        clip->id = NextClipId();
    }
    cache.clips.emplace(std::string(name), clip);
    return clip;
}

bool SoundKit::Has(std::string_view name) { return Recipes().find(name) != Recipes().end(); }

std::vector<std::string> SoundKit::Names() {
    std::vector<std::string> names;
    names.reserve(Recipes().size());
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

std::optional<LoopInfo> SoundKit::Loop(std::string_view name) {
    auto found = Recipes().find(name);
    if (found == Recipes().end()) return std::nullopt;
    return found->second.loop;
}

}  // namespace art
