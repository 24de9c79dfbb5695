// The designs loaded by path: the standard designs, the exclusive designs of the design shop
// with their prices and multipliers, their hit effects and wall materials, and the walls'
// fallback material.
#include "scenes/DesignResources.h"
#include "scenes/DrawOrder.h"

#include <memory>
#include <string>

#include "art/ArtKit.h"
#include "engine/World.h"
#include "engine/d2/Material.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ObjectNames.h"
#include "game/shop/Background4Animation.h"
#include "game/shop/Backgrounds.h"
#include "game/shop/FlatEffectEmitter.h"
#include "game/shop/ShopBonusDesign.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/SceneBuilder.h"
#include "scenes/ShopCatalogue.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

// A design: the picture filling its canvas, and its "OutlineCanvas" with the four outlines.
GameObject& BuildDesign(World& w, const std::string& name, const std::string& picture) {
    GameObject& design = w.CreateObject(name);
    design.AddComponent<engine::RectTransform>().Stretch();
    auto& image = design.AddComponent<engine::Image>();
    image.sprite = art::ArtKit::Get(picture);
    image.coverAspect = true;
    image.raycastTarget = false;
    w.ShowsSoon(image.sprite);  // a design is put on screen as it is made: its picture is read meanwhile
    return design;
}

void AddOutlines(World& w, GameObject& design, Color walls) {
    GameObject& outlines = w.CreateObject(game::names::OutlineCanvas, &design);
    outlines.AddComponent<engine::RectTransform>().Stretch();
    BuildWallOutlines(w, outlines, walls);
}

// A glow behind the arena that grows and shrinks.
void AddBreathingGlow(World& w, GameObject& design, Color walls) {
    GameObject& glow = Image(w, design, "Gradient", At(0.5f, 0.5f, 0, 0, 420, 420), "glow", walls.WithAlpha(0.35f));
    auto* image = glow.GetComponent<engine::Image>();
    image->additive = true;
    image->preserveAspect = true;
    design.AddComponent<game::Background4Animation>();
}

GameObject& BuildHitEffect(World& w, int id, Color colour) {
    GameObject& fx = w.CreateObject("HitSparks_" + std::to_string(id));
    fx.AddComponent<game::FlatEffectEmitter>().burst = 14;
    auto& sparks = fx.AddComponent<engine::ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.loop = false;
    sparks.rateOverTime = 0;
    sparks.sprite = art::ArtKit::Get("spark");
    // Brighter than the walls, so they flash over a design of the same hue.
    sparks.startColor = Color::Lerp(colour, Color::White(), 0.35f);
    sparks.startColorAlt = Color::White();
    sparks.startLifetimeMin = 0.3f;
    sparks.startLifetimeMax = 0.6f;
    sparks.startSpeedMin = 1.5f;
    sparks.startSpeedMax = 4;
    sparks.startSizeMin = 0.2f;
    sparks.startSizeMax = 0.36f;
    sparks.endSizeFactor = 0.2f;
    sparks.damping = 3;
    sparks.maxParticles = 200;
    sparks.sortingOrder = draw_order::DESIGN_SPARK;
    sparks.Play(false);  // ready to take bursts; it emits nothing over time
    return fx;
}

void RegisterExclusive(World& w, int id) {
    const shop::Design& data = shop::DESIGNS[static_cast<size_t>(id - 1)];
    const Color walls = art::ArtKit::WallColor(id, true);
    w.RegisterPrefab(game::Backgrounds::ExclusivePath(id), [id, data, walls](World& world) -> GameObject& {
        GameObject& design = BuildDesign(world, "Background_" + std::to_string(id), "bg_exclusive_" + std::to_string(id));
        if (data.breathingGlow) AddBreathingGlow(world, design, walls);
        AddOutlines(world, design, walls);
        auto& item = design.AddComponent<game::ShopBonusDesign>();
        item.price = data.price;
        item.multiplier = data.multiplier;
        item.SetEnabled(false);  // enabled only where the design shop shows it
        return design;
    });
    if (data.hitEffect)
        w.RegisterPrefab(std::string(game::Backgrounds::FX) + "/HitSparks_" + std::to_string(id),
                         [id, walls](World& world) -> GameObject& { return BuildHitEffect(world, id, walls); });
    // Lit, so the walls go dark with the lights like the standard ones.
    const std::string fx = game::Backgrounds::FX;
    w.RegisterMaterial(fx + "/BarsMat_Vertical_" + std::to_string(id),
                       std::make_shared<engine::Material>(engine::Material{"Walls " + std::to_string(id), walls, true}));
    w.RegisterMaterial(fx + "/BarsMat_Horizontal_" + std::to_string(id),
                       std::make_shared<engine::Material>(engine::Material{"Walls " + std::to_string(id), walls, true}));
}

}  // namespace

void RegisterDesignResources(World& w) {
    const Color cyan = art::ArtKit::WallColor(0, false);
    for (int n = 1; n <= shop::STANDARD_DESIGNS; ++n)
        w.RegisterPrefab(game::Backgrounds::StandardPath(n), [n, cyan](World& world) -> GameObject& {
            const std::string picture = "bg_standard_" + std::to_string(n);
            GameObject& design = BuildDesign(world, "Background_" + std::to_string(n), picture);
            // The night skies' stars are drawn at the window's resolution; the floor grid's only
            // above its horizon, 0.375 of the picture's height up.
            BuildStarfield(world, design, picture, n == 2 ? 0.39f : 0.0f);
            AddOutlines(world, design, cyan);
            return design;
        });
    for (int id = 1; id <= static_cast<int>(shop::DESIGNS.size()); ++id) RegisterExclusive(w, id);
    w.RegisterMaterial(game::Backgrounds::FALLBACK_MATERIAL,
                       std::make_shared<engine::Material>(engine::Material{"MobileLitUIMaterial", cyan, true}));
}

}  // namespace scenes
