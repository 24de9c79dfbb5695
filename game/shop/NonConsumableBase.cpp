#include "game/shop/NonConsumableBase.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr const char* DESIGN_SCENE = "ShopSceneBackground";
constexpr const char* DESIGN_PREFIX = "Background_";
constexpr float MESSAGE_SIZE = 10;
constexpr engine::Color ACTIVE_TINT{0, 1, 0, 1};
constexpr engine::Color INACTIVE_TINT{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// Only the part after the first underscore is read, so "Background_3" gives 3. A name with no
// number there gives 0, an id that FindItem treats as no item.
int NonConsumableBase::IdFromName(const std::string& name) {
    const size_t sep = name.find('_');
    if (sep == std::string::npos) return 0;
    try {
        return std::stoi(name.substr(sep + 1));
    } catch (...) {
        return 0;
    }
}

int NonConsumableBase::BonusPercent(double multiplier) {
    // Rounding matters because the product can fall just under the whole number: 1.15 * 100 - 100
    // comes out slightly below 15, and a plain cast would make it 14.
    return static_cast<int>(std::nearbyint(multiplier * 100.0 - 100.0));  // the default rounding: half to even
}

std::string NonConsumableBase::MultiplierLabel(double multiplier) {
    return "+ " + std::to_string(BonusPercent(multiplier)) + "%";
}

void NonConsumableBase::OnEnable() {
    if (setUp) return;
    setUp = true;
    Setup();
}

void NonConsumableBase::Setup() {
    id = IdFromName(gameObject().name);

    buyButton = FindObjectWithTag(tags::buyButton);
    if (engine::GameObject* button = buyButton.get()) {
        button->transform.localScale = {1, 1, 1};
        // The design shop's shared buy button is the scene's: it buys whichever design is shown.
        if (world().activeScene() != DESIGN_SCENE) BindClick(button, &NonConsumableBase::Buy);
    }
    shopPrice = FindObjectWithTag(tags::shopPrice);
    Ui::SetText(shopPrice, std::to_string(price));
    scoreMultiplier = FindObjectWithTag(tags::scoreMultiplier);
    Ui::SetText(scoreMultiplier, MultiplierLabel(multiplier));

    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    active = prefs && prefs->IsActive(type, id);
    owned = prefs && prefs->IsOwned(type, id);

    ownState = FindObjectWithTag(tags::ownState);
    BindClick(ownState.get(), &NonConsumableBase::SetActive);
    SetOwnedImage();

    lockedImage = FindObjectWithTag(tags::lockedImage);
    lockObj = FindObjectWithTag(tags::shopLocked);
    unlocked = prefs ? prefs->IsUnlocked(type, id) : id == 1;
    ShowState();
    PostAwake();
}

// In the design shop the controls are shared: each shown design takes them over, so the
// actions of the designs shown before are dropped rather than left to pile up.
void NonConsumableBase::BindClick(engine::GameObject* target, void (NonConsumableBase::*action)()) {
    auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    if (world().activeScene() == DESIGN_SCENE) button->RemoveAllListeners();
    // The listener can outlive the item, so it holds a Ref and checks it at each click instead of
    // capturing a bare pointer.
    engine::Ref<NonConsumableBase> self(this);
    button->AddListener([self, action] {
        NonConsumableBase* item = self.get();
        if (item && !item->gameObject().destroyPending()) (item->*action)();
    });
}

// Locked: the price shows on an inert button beside the lock, so a player sees what the item will
// cost; buyable: the price on a live button and the white lock of an item not owned; owned: the
// check in place of the button.
void NonConsumableBase::ShowState() {
    Ui::SetShown(lockedImage, !unlocked);
    Ui::SetShown(lockObj, !unlocked);
    Ui::SetShown(buyButton, !owned);
    if (auto* button = buyButton ? buyButton->GetComponent<engine::Button>() : nullptr) button->interactable = unlocked;
    Ui::SetShown(ownState, unlocked);
}

engine::GameObject* NonConsumableBase::FindObjectWithTag(const std::string& tag) const {
    if (world().activeScene() != DESIGN_SCENE)
        if (engine::GameObject* own = GetChildObject(&gameObject(), tag)) return own;
    // The design shop's one shared control per tag is found hidden too: a design shown before
    // may have hidden it ("Own the one before" under an unlocked design), and this one shows it.
    return world().FindWithTag(tag, world().activeScene() == DESIGN_SCENE);
}

engine::GameObject* NonConsumableBase::GetChildObject(engine::GameObject* parent, const std::string& tag) {
    // An inactive object ends the search of its whole branch, so a tagged control under a hidden
    // parent is not found.
    if (!parent || !parent->activeInHierarchy()) return nullptr;
    if (parent->CompareTag(tag)) return parent;
    for (engine::Transform* child : parent->transform.children())
        if (engine::GameObject* found = GetChildObject(&child->gameObject(), tag)) return found;
    return nullptr;
}

bool NonConsumableBase::IsShownDesign() const { return gameObject().name.rfind(DESIGN_PREFIX, 0) == 0; }

void NonConsumableBase::Buy() {
    if (owned) return Refuse(ALREADY_OWNED);
    if (!unlocked) return Refuse(NOT_UNLOCKED);
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (!prefs || prefs->coins < price) return Refuse(NOT_ENOUGH);
    Sound().PlayConfettiSound();
    if (auto* particles = Manager<ParticleManager>()) particles->PlayParticle(names::ParticleConfetti);
    // The diamonds, the item and the look it puts on are one purchase on disk.
    const auto purchase = prefs->OneCommit();
    prefs->SetCoins(prefs->coins - price);
    Controller()->UpdateCoins();
    SetOwned(true);
    SetActive();
}

void NonConsumableBase::Refuse(const char* message) {
    GameManager* gm = Controller();
    if (!gm) return;
    engine::GameObject* anchor = IsShownDesign() ? world().Find(names::Canvas_SafeArea) : &gameObject();
    if (AnimatedTextPlayer* atp = Manager<AnimatedTextPlayer>(); atp && anchor) atp->Play(
        message, anchor, MESSAGE_SIZE, engine::Color(1, 0, 0, 1));
    Sound().PlayErrorSound();
}

void NonConsumableBase::SetOwned(bool b) {
    owned = b;
    if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->SetOwned(type, id, b);
    SetOwnedImage();
    ShowState();
    // The next item of the kind opens at once; designs are named otherwise, so the next design
    // reads its state when it is shown.
    if (NonConsumableBase* next = FindItem(id + 1)) next->SetUnlocked();
}

// Changes only this object's flag and controls and stores nothing. An item that has not been set
// up yet has no controls to update, and its own Setup reads the unlocked state from the player's
// data later.
void NonConsumableBase::SetUnlocked() {
    if (unlocked) return;
    unlocked = true;
    ShowState();
}

void NonConsumableBase::SetOwnedImage() {
    auto* image = ownState ? ownState->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    SpriteManager* sprites = Manager<SpriteManager>();
    if (owned) {
        if (sprites) image->sprite = sprites->icon_check;
        image->color = active ? ACTIVE_TINT : INACTIVE_TINT;
        return;
    }
    if (sprites) image->sprite = sprites->icon_lock_closed;
    image->color = engine::Color::White();
}

void NonConsumableBase::SetActive() {
    if (!owned) return;
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (active) {
        active = false;
        if (prefs) prefs->SetActive(type, 0);  // the standard look returns
        SetOwnedImage();
        return;
    }
    if (prefs) {
        // The old look off and the new one on: one change, never a moment with neither.
        const auto choice = prefs->OneCommit();
        NonConsumableBase* previous = FindItem(prefs->GetActive(type));
        if (previous && previous != this && previous->active) previous->SetActive();
        prefs->SetActive(type, id);
    }
    active = true;
    SetOwnedImage();
}

// Finds items by their exact object name, type name plus id. Id 0, stored when nothing is active,
// gives none, and so does a design shown under a different name.
NonConsumableBase* NonConsumableBase::FindItem(int itemId) const {
    if (itemId <= 0) return nullptr;
    const std::string name = std::string(BonusTypeName(type)) + "_" + std::to_string(itemId);
    engine::GameObject* object = world().Find(name, true);
    return object ? object->GetComponent<NonConsumableBase>() : nullptr;
}

}  // namespace game
