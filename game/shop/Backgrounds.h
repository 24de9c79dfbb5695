// The catalogue of designs, read once per run from the resources: the standard designs (one is
// picked at random while no design is chosen) and the exclusive designs of the design shop, with
// ids 1 ... count. Also the one way a design is put on screen, shared by the game scene and the
// design shop: the picture into "BackgroundCanvas", its outlines into "OutlineCanvas", its
// materials onto the walls.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
struct Material;
}  // namespace engine

namespace game {

class GameBarManager;

class Backgrounds {
public:
    Backgrounds() = delete;

    static constexpr const char* STANDARD = "Backgrounds/Standard";
    static constexpr const char* EXCLUSIVE = "Backgrounds/Exclusive";
    static constexpr const char* FX = "Backgrounds/FX";
    static constexpr const char* FALLBACK_MATERIAL = "MobileLitUIMaterial";

    // Resource paths of every exclusive design; their count bounds the design ids.
    static inline std::vector<std::string> exclusiveBackgrounds;

    static void Init(engine::World& world);
    static std::string ExclusivePath(int index);
    static std::string StandardPath(int index);
    // Whether exclusive design `index` exists.
    static bool HasExclusive(const engine::World& world, int index);
    static int ExclusiveCount() { return static_cast<int>(exclusiveBackgrounds.size()); }

    // Replaces the design shown under `backgroundCanvas` by a fresh copy of the resource at
    // `path`, and the outlines under `outlineCanvas` by the design's own. The copy keeps the
    // resource's name; `beforeOutlinesGo` runs on it before its own outline holder is removed.
    // Returns the copy, or nullptr when there is no such resource (the old design stays).
    template <class F>
    static engine::GameObject* Show(engine::World& world, const std::string& path, engine::GameObject* backgroundCanvas,
                                    engine::GameObject* outlineCanvas, F&& beforeOutlinesGo);
    static engine::GameObject* Show(engine::World& world, const std::string& path, engine::GameObject* backgroundCanvas,
                                    engine::GameObject* outlineCanvas);

    // The hit effect of design `id` ("Backgrounds/FX/..._<id>"), a new object, or nullptr.
    static engine::GameObject* InstantiateHitEffect(engine::World& world, int id);
    // The design's own wall materials, or `fallback` where it has none.
    static void ApplyWallMaterials(engine::World& world, int id, GameBarManager* bars,
                                   const std::shared_ptr<engine::Material>& fallback);

private:
    static engine::GameObject* Place(engine::World& world, const std::string& path, engine::GameObject* backgroundCanvas,
                                     engine::GameObject* outlineCanvas);
    static void DropOwnOutlines(engine::World& world, engine::GameObject& copy);
};

template <class F>
engine::GameObject* Backgrounds::Show(engine::World& world, const std::string& path, engine::GameObject* backgroundCanvas,
                                      engine::GameObject* outlineCanvas, F&& beforeOutlinesGo) {
    engine::GameObject* copy = Place(world, path, backgroundCanvas, outlineCanvas);
    if (!copy) return nullptr;
    beforeOutlinesGo(*copy);
    DropOwnOutlines(world, *copy);
    return copy;
}

}  // namespace game
