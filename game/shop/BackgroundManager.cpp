/*
 * Picks the design for the game scene, shows it and dresses the scene to match. Init looks up the
 * canvases, the bar manager and the standard paths, so it has to run before UpdateBackground,
 * which settles on one path and passes it to SetBackground. That step records the shown copy and
 * its hit effect, and GetCurrentMultiplier and OnBarHit later work from those two records.
 */
#include "game/shop/BackgroundManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/BallScript.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/shop/Backgrounds.h"
#include "game/shop/FlatEffectEmitter.h"
#include "game/shop/ShopBonusDesign.h"

namespace game {

void BackgroundManager::Init() {
    standardBackgrounds.clear();
    engine::World& w = world();
    backgroundCanvas = w.Find(names::BackgroundCanvas, true);
    outlineCanvas = w.Find(names::OutlineCanvas, true);
    gameBarManager = GetComponent<GameBarManager>();
    standardBackgrounds = w.ResourcesIn(Backgrounds::STANDARD);
}

void BackgroundManager::UpdateBackground() {
    const PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    // Without a preferences manager the id is 0, which leads to a standard design.
    const int active = prefs ? prefs->activeBackground : 0;

    if (active != 0 && Backgrounds::HasExclusive(world(), active)) {
        SetBackground(Backgrounds::ExclusivePath(active), active);
        return;
    }
    // A stored id that names no design (data from another version) shows the standard look.
    if (standardBackgrounds.empty()) return;
    // The upper bound is the last index, so the empty check has to come first: with no paths the
    // bounds would be 0 and -1.
    const int pick = world().random.Range(0, static_cast<int>(standardBackgrounds.size()) - 1);
    SetBackground(standardBackgrounds[static_cast<size_t>(pick)], 0);
}

void BackgroundManager::SetBackground(const std::string& path, int id) {
    engine::World& w = world();
    engine::GameObject* copy = Backgrounds::Show(w, path, backgroundCanvas.get(), outlineCanvas.get());
    // Leaving here keeps the id, the copy and the effect fields as they were for the previous
    // design.
    if (!copy) return;
    currentIndex = id;
    currentBackground = copy;
    // Every set-up shows the design anew; the hit effect of the previous one goes with it.
    if (engine::GameObject* old = fx.get()) w.Destroy(old);
    fx = Backgrounds::InstantiateHitEffect(w, id);
    if (engine::GameObject* effect = fx.get()) {
        // Detached first, so that the scale of 1 set below is not multiplied by a parent's.
        effect->transform.SetParent(nullptr);
        effect->transform.SetPosition({0, 0, 0});
        effect->transform.localScale = {1, 1, 1};
    }
    Backgrounds::ApplyWallMaterials(w, id, gameBarManager, w.LoadMaterial(Backgrounds::FALLBACK_MATERIAL));
    if (gameBarManager) gameBarManager->HideOutline();
}

// With nothing shown yet, or a design that has no ShopBonusDesign, the result is 1.0, so a score
// can be multiplied by it without a check.
double BackgroundManager::GetCurrentMultiplier() const {
    engine::GameObject* shown = currentBackground.get();
    auto* design = shown ? shown->GetComponent<ShopBonusDesign>() : nullptr;
    return design ? design->multiplier : 1.0;
}

// The call does not say which ball struck, so each live ball in the controller's list gets an
// effect at its own position.
void BackgroundManager::OnBarHit() {
    auto* effect = fx ? fx->GetComponent<FlatEffectEmitter>() : nullptr;
    GameManager* gm = Controller();
    if (!effect || !gm) return;
    for (const engine::Ref<BallScript>& ball : gm->balls)
        if (BallScript* b = ball.get()) effect->AddEffect(1, b->transform().position().xy());
}

}  // namespace game
