#include "art/ArtKit.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "art/BackgroundArt.h"
#include "art/BallArt.h"
#include "art/EventArt.h"
#include "art/IconArt.h"
#include "art/SpriteRecipe.h"
#include "art/StandardDesignArt.h"
#include "art/StarfieldArt.h"
#include "art/UiArt.h"
#include "art/WorldArt.h"
#include "engine/Log.h"

namespace art {

namespace {

using Catalogue = std::map<std::string, std::function<engine::SpritePtr()>, std::less<>>;

const Catalogue& Recipes() {
    static const Catalogue catalogue = [] {
        SpriteRecipes list;
        WorldArt::AddRecipes(list);
        BallArt::AddRecipes(list);
        UiArt::AddRecipes(list);
        IconArt::AddRecipes(list);
        BackgroundArt::AddRecipes(list);
        EventArt::AddRecipes(list);
        StandardDesignArt::AddRecipes(list);
        StarfieldArt::AddRecipes(list);
        Catalogue out;
        for (SpriteRecipe& recipe : list) out.emplace(std::move(recipe.name), std::move(recipe.make));
        return out;
    }();
    return catalogue;
}

engine::SpritePtr Checkerboard(std::string_view name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::string(name);
    sprite->width = sprite->height = 16;
    sprite->pixelsPerUnit = 16;
    sprite->pixels.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            uint8_t* px = &sprite->pixels[(static_cast<size_t>(y) * 16 + x) * 4];
            px[0] = magenta ? 255 : 20;
            px[1] = magenta ? 0 : 20;
            px[2] = magenta ? 255 : 20;
            px[3] = 255;
        }
    return sprite;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, engine::SpritePtr, std::less<>> sprites;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

engine::SpritePtr ArtKit::Make(std::string_view name) {
    auto found = Recipes().find(name);
    if (found == Recipes().end()) return nullptr;
    engine::SpritePtr sprite = found->second();
    sprite->name = std::string(name);
    return sprite;
}

engine::SpritePtr ArtKit::Get(std::string_view name) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto cached = cache.sprites.find(name);
    if (cached != cache.sprites.end()) return cached->second;
    engine::SpritePtr sprite = Make(name);
    if (!sprite) {
        engine::Log::Warning("art: no sprite named \"" + std::string(name) + "\"; drawing a placeholder");
        sprite = Checkerboard(name);
    }
    cache.sprites.emplace(std::string(name), sprite);
    return sprite;
}

bool ArtKit::Has(std::string_view name) { return Recipes().find(name) != Recipes().end(); }

std::vector<std::string> ArtKit::Names() {
    std::vector<std::string> names;
    names.reserve(Recipes().size());
    for (const auto& [name, make] : Recipes()) names.push_back(name);
    return names;
}

engine::Color ArtKit::WallColor(int designIndex, bool exclusive) { return BackgroundArt::WallColor(designIndex, exclusive); }

}  // namespace art
