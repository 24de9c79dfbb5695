#include "game/shop/ShopBonusDesign.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/shop/BackgroundSwitcher.h"

namespace game {

namespace {

// The switcher sits on the design scene's "BackgroundCanvas", the parent of the shown design.
BackgroundSwitcher* SwitcherOf(const engine::Component& design) {
    if (auto* s = design.GetComponent<BackgroundSwitcher>()) return s;
    return design.gameObject().GetComponentInParent<BackgroundSwitcher>();
}

}  // namespace

void ShopBonusDesign::MoveLeft() {
    if (BackgroundSwitcher* s = SwitcherOf(*this)) s->SetBackground(s->currentIndex - 1);
}

void ShopBonusDesign::MoveRight() {
    if (BackgroundSwitcher* s = SwitcherOf(*this)) s->SetBackground(s->currentIndex + 1);
}

}  // namespace game
