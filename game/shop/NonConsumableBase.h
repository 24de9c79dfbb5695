// A one-time shop item, a ball or a design: bought once, then owned; at most one of its kind is
// the active one. Items of a kind unlock in a chain. Each item re-reads its state from the
// player's data when it is first enabled, and shows exactly one of three things: the lock, the
// buy button with its price, or the own-state check (green while active, grey otherwise).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/bonuses/BonusType.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class GameManager;

class NonConsumableBase : public engine::Component {
public:
    static constexpr const char* ALREADY_OWNED = "YOU ALREADY OWN THIS!";
    static constexpr const char* NOT_ENOUGH = "NOT ENOUGH DIAMONDS!";
    static constexpr const char* NOT_UNLOCKED = "YOU HAVEN'T UNLOCKED THIS YET!";

    int id = 0;               // from the object's name: "BALL_3" is ball 3
    int price = 0;            // diamonds
    double multiplier = 1.0;  // score multiplier, 1.0 = no bonus
    BonusType type = BonusType::BALL;
    bool owned = false;
    bool active = false;
    bool unlocked = false;
    engine::Ref<engine::GameObject> buyButton;        // tag "buyButton"
    engine::Ref<engine::GameObject> shopPrice;        // tag "shopPrice"
    engine::Ref<engine::GameObject> scoreMultiplier;  // tag "scoreMultiplier"
    engine::Ref<engine::GameObject> ownState;         // tag "ownState": an image that is a button
    engine::Ref<engine::GameObject> lockedImage;      // tag "lockedImage"
    engine::Ref<engine::GameObject> lockObj;          // tag "shopLocked", optional

    // The set-up runs once, the first time the item is enabled.
    void OnEnable() override;

    // The integer after the first "_" of an item's name ("BALL_3" -> 3); 0 when there is none.
    static int IdFromName(const std::string& name);
    // The percentage a multiplier adds, rounded half to even: 1.5 -> 50, 1.125 -> 12.
    static int BonusPercent(double multiplier);
    // "+ 25%" for 1.25.
    static std::string MultiplierLabel(double multiplier);

    // The item's lookup: its own subtree first, except in the design shop, whose designs all use
    // the scene's one shared set of controls.
    engine::GameObject* FindObjectWithTag(const std::string& tag) const;
    // The first active object with `tag` in the subtree of `parent` (itself included), depth first.
    static engine::GameObject* GetChildObject(engine::GameObject* parent, const std::string& tag);

    // The buy button's action.
    void Buy();
    // The own-state icon's action: switches an owned item on or off.
    void SetActive();
    void SetOwned(bool b);
    void SetUnlocked();
    void SetOwnedImage();

protected:
    // Called at the end of the set-up.
    virtual void PostAwake() {}

private:
    void Setup();
    void BindClick(engine::GameObject* target, void (NonConsumableBase::*action)());
    // Shows the one control of the item's state: lock, buy button, or own-state icon.
    void ShowState();
    void Refuse(const char* message);
    // The one-time item of this kind with this id in the scene, or none.
    NonConsumableBase* FindItem(int itemId) const;
    bool IsShownDesign() const;

    bool setUp = false;
};

}  // namespace game
