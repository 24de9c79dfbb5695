/*
 * Pages through the exclusive designs with a live preview of each. Start finds the scene's objects
 * and shows design 1; after that, swipes read in Update and the two arrow methods all go through
 * SetBackground, which changes the design, arrows, hit effect, walls and ball together. Swipes and
 * arrows share canMove: a swipe that switches clears it, and the end of the touch sets it again.
 */
#include "game/shop/BackgroundSwitcher.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Material.h"
#include "game/core/BallScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/shop/Backgrounds.h"
#include "game/shop/FlatEffectEmitter.h"
#include "game/shop/ShopBonusDesign.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// The hit effect sits on the design shop's effect layer at this scale.
constexpr float FX_SCALE = 192;

}  // namespace

void BackgroundSwitcher::Start() {
    engine::World& w = world();
    currentIndex = 1;
    for (const char* tag : {tags::barLeft, tags::barTop, tags::barRight, tags::barBottom}) BarScaler::Init(w, tag);
    arrowLeft = w.Find(names::ArrowLeft, true);
    arrowRight = w.Find(names::ArrowRight, true);
    Ui::SetShown(arrowLeft, false);
    backgroundCanvas = w.Find(names::BackgroundCanvas, true);
    outlineCanvas = w.Find(names::OutlineCanvas, true);
    buyButton = w.FindWithTag(tags::buyButton, true);
    lockedImage = w.FindWithTag(tags::lockedImage, true);
    ownState = w.FindWithTag(tags::ownState, true);
    gameBarManager = Manager<GameBarManager>();
    // Comes last because it uses the canvases, arrows, shop controls and bar manager found above.
    SetBackground(1);
}

// Only the first touch counts, and its end or cancellation is what allows the next swipe.
void BackgroundSwitcher::Update() {
    const engine::Input& input = world().input;
    if (input.touchCount == 0) return;
    const engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        canMove = true;
        return;
    }
    if (touch.phase != engine::TouchPhase::Moved || !canMove) return;
    const float dx = touch.deltaPosition.x;
    // Measured per frame, not over the whole touch: ten frames of 10 pixels switch nothing, while
    // a single frame of -30 on design 2 moves on to design 3 if there is one.
    if (std::fabs(dx) < SWIPE_PIXELS) return;
    // The finger pulls the next design in from the right, the previous one from the left.
    if (dx < 0 && currentIndex < Backgrounds::ExclusiveCount()) {
        SetBackground(currentIndex + 1);
        // Keeps the rest of the same touch from running on through further designs. At either end
        // of the catalogue neither branch is taken, so the finger can still turn back without
        // lifting.
        canMove = false;
    } else if (dx > 0 && currentIndex >= 2) {
        SetBackground(currentIndex - 1);
        canMove = false;
    }
}

// Has no bound of its own: from design 1 it asks for 0, which SetBackground turns down. While a
// touch that has already swiped is still down, the arrows do nothing.
void BackgroundSwitcher::MoveLeft() {
    if (canMove) SetBackground(currentIndex - 1);
}

void BackgroundSwitcher::MoveRight() {
    if (canMove) SetBackground(currentIndex + 1);
}

void BackgroundSwitcher::ReactivateGUI() {
    Ui::SetShown(buyButton, true);
    Ui::SetShown(ownState, true);
    Ui::SetShown(lockedImage, true);
}

void BackgroundSwitcher::SetBackground(int index) {
    engine::World& w = world();
    if (!Backgrounds::HasExclusive(w, index)) return;
    // Must precede Show, whose callback sets the design up with these controls; run afterwards, it
    // would show again whatever that set-up had hidden.
    ReactivateGUI();
    engine::GameObject* copy = Backgrounds::Show(w, Backgrounds::ExclusivePath(index), backgroundCanvas.get(),
                                                 outlineCanvas.get(), [](engine::GameObject& design) {
                                                     // Its set-up binds the shared controls now.
                                                     if (auto* item = design.GetComponent<ShopBonusDesign>())
                                                         item->SetEnabled(true);
                                                 });
    // Without a copy the index, arrows, effect and ball stay those of the previous design.
    if (!copy) return;
    currentBackground = copy;
    currentIndex = index;
    SetArrows(index);

    if (engine::GameObject* old = fx.get()) w.Destroy(old);
    fx = Backgrounds::InstantiateHitEffect(w, index);
    if (engine::GameObject* effect = fx.get()) {
        engine::GameObject* layer = w.Find(names::FXCanvas, true);
        // If the effect layer is missing, the effect has no parent and ends up at the world
        // origin. The local position is set after the world one, so under a layer it sits at the
        // layer's own origin.
        effect->transform.SetParent(layer ? &layer->transform : nullptr);
        effect->transform.SetPosition({0, 0, 0});
        effect->transform.localPosition = {0, 0, 0};
        effect->transform.localScale = {FX_SCALE, FX_SCALE, FX_SCALE};
    }
    auto fallback = std::make_shared<engine::Material>(engine::Material{"Sprites/Default", engine::Color::White(), false});
    Backgrounds::ApplyWallMaterials(w, index, gameBarManager, fallback);
    ReplaceBall();
    if (GameManager* gm = Controller()) gm->PlayFadeEffect();
}

// Hides both arrows, then shows those that lead somewhere. With five designs, 1 gets only the
// right arrow, 3 gets both and 5 only the left.
void BackgroundSwitcher::SetArrows(int index) {
    Ui::SetShown(arrowLeft, false);
    Ui::SetShown(arrowRight, false);
    if (index < Backgrounds::ExclusiveCount()) Ui::SetShown(arrowRight, true);
    if (index != 1) Ui::SetShown(arrowLeft, true);
}

void BackgroundSwitcher::ReplaceBall() {
    engine::World& w = world();
    if (BallScript* old = ball.get()) w.Destroy(&old->gameObject());
    // Emptied before the new ball is made, so a failed Instantiate leaves no ball and OnBarHit
    // does nothing.
    ball.reset();
    engine::GameObject* fresh = w.Instantiate("Ball");
    if (!fresh) return;
    fresh->name = "Ball";
    ball = fresh->GetComponent<BallScript>();
    if (BallScript* b = ball.get()) b->InitShop();
}

// Needs both an effect and a ball; a design without a hit effect passes silently.
void BackgroundSwitcher::OnBarHit() {
    auto* effect = fx ? fx->GetComponent<FlatEffectEmitter>() : nullptr;
    BallScript* b = ball.get();
    if (effect && b) effect->AddEffect(1, b->transform().position().xy());
}

}  // namespace game
