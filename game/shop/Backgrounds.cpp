/*
 * Swaps the design on screen and finds the resources that belong to a design's number. A swap
 * clears the old picture and outlines, instantiates the new copy and hands its outlines to the
 * scene's canvas. The caller's callback then runs, and only after it is the copy's own outline
 * holder destroyed. The list of exclusive designs is shared static state: until Init has filled
 * it, the count is 0 and no exclusive index passes the check.
 */
#include "game/shop/Backgrounds.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Material.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/ObjectNames.h"

namespace game {

namespace {

constexpr const char* OUTLINES = "OutlineCanvas";

// Looks at direct children only. Children already marked for destruction are passed over, so a
// dying object is not returned in place of a live one with the same name.
engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform.children())
        if (child->gameObject().name == name && !child->gameObject().destroyPending()) return &child->gameObject();
    return nullptr;
}

// Cuts one trailing "(Clone)", so "Background_3(Clone)" becomes "Background_3"; other names stay
// as they are.
void StripClone(engine::GameObject& object) {
    static const std::string clone = "(Clone)";
    const std::string& n = object.name;
    if (n.size() >= clone.size() && n.compare(n.size() - clone.size(), clone.size(), clone) == 0)
        object.name = n.substr(0, n.size() - clone.size());
}

void SetMaterial(GameBar* bar, const std::shared_ptr<engine::Material>& material) {
    auto* sprite = bar ? bar->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite) sprite->material = material;
}

}  // namespace

void Backgrounds::Init(engine::World& world) { exclusiveBackgrounds = world.ResourcesIn(EXCLUSIVE); }

std::string Backgrounds::ExclusivePath(int index) { return std::string(EXCLUSIVE) + "/Background_" + std::to_string(index); }
std::string Backgrounds::StandardPath(int index) { return std::string(STANDARD) + "/Background_" + std::to_string(index); }

// Both tests count: with 5 resources listed, 0 and 6 fail on the range, and a gap in the numbering
// fails on the prefab lookup.
bool Backgrounds::HasExclusive(const engine::World& world, int index) {
    return index >= 1 && index <= ExclusiveCount() && world.HasPrefab(ExclusivePath(index));
}

engine::GameObject* Backgrounds::Show(engine::World& world, const std::string& path, engine::GameObject* backgroundCanvas,
                                      engine::GameObject* outlineCanvas) {
    return Show(world, path, backgroundCanvas, outlineCanvas, [](engine::GameObject&) {});
}

// The checks come before anything is destroyed, so a missing canvas or resource leaves the old
// design standing.
engine::GameObject* Backgrounds::Place(engine::World& world, const std::string& path, engine::GameObject* backgroundCanvas,
                                       engine::GameObject* outlineCanvas) {
    if (!backgroundCanvas || !world.HasPrefab(path)) return nullptr;
    // The previous design (its first child) and the previous outlines go.
    for (engine::Transform* child : backgroundCanvas->transform.children()) {
        // A design replaced a moment ago can still be in the list. Without this skip it would be
        // picked again and the live design would stay.
        if (child->gameObject().destroyPending()) continue;
        world.Destroy(&child->gameObject());
        break;
    }
    // This has to precede the move below, or the new outlines would be destroyed with the old
    // ones.
    if (outlineCanvas)
        for (engine::Transform* child : outlineCanvas->transform.children()) world.Destroy(&child->gameObject());

    engine::GameObject* copy = world.Instantiate(path);
    if (!copy) return nullptr;
    StripClone(*copy);
    // The design's outlines move over to the scene's outline canvas, keeping their names, so the
    // walls find them by name.
    if (engine::GameObject* own = ChildNamed(*copy, OUTLINES); own && outlineCanvas) {
        // SetParent takes children out of the holder, so the loop walks a copy of the list.
        std::vector<engine::Transform*> outlines(own->transform.children().begin(), own->transform.children().end());
        for (engine::Transform* outline : outlines) {
            outline->SetParent(&outlineCanvas->transform, false);
            StripClone(outline->gameObject());
        }
    }
    copy->transform.SetParent(&backgroundCanvas->transform, false);
    // Being first is what lets the next call recognise this copy as the design to remove.
    copy->transform.SetAsFirstSibling();
    copy->transform.localPosition = {0, 0, 0};
    copy->transform.localScale = {1, 1, 1};
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->Stretch();
    return copy;
}

// With an outline canvas the holder is already empty here; without one, the outlines go with it.
void Backgrounds::DropOwnOutlines(engine::World& world, engine::GameObject& copy) {
    if (engine::GameObject* own = ChildNamed(copy, OUTLINES)) world.Destroy(own);
}

engine::GameObject* Backgrounds::InstantiateHitEffect(engine::World& world, int id) {
    const std::string suffix = "_" + std::to_string(id);
    for (const std::string& path : world.ResourcesIn(FX)) {
        // The size test keeps the unsigned subtraction from wrapping. The underscore in the suffix
        // separates ids: "_1" matches "Spark_1" but not "Spark_11".
        if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        if (path.find(names::BarsMat_) != std::string::npos) continue;  // materials, not effects
        engine::GameObject* fx = world.Instantiate(path);
        if (fx) StripClone(*fx);
        return fx;
    }
    return nullptr;
}

// Each orientation falls back separately, so a design may bring just one of the two materials.
void Backgrounds::ApplyWallMaterials(engine::World& world, int id, GameBarManager* bars,
                                     const std::shared_ptr<engine::Material>& fallback) {
    if (!bars) return;
    auto vertical = world.LoadMaterial(std::string(FX) + "/BarsMat_Vertical_" + std::to_string(id));
    auto horizontal = world.LoadMaterial(std::string(FX) + "/BarsMat_Horizontal_" + std::to_string(id));
    if (!vertical) vertical = fallback;
    if (!horizontal) horizontal = fallback;
    SetMaterial(bars->barLeft, vertical);
    SetMaterial(bars->barRight, vertical);
    SetMaterial(bars->barTop, horizontal);
    SetMaterial(bars->barBottom, horizontal);
}

}  // namespace game
