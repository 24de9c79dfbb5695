// A consumable bonus of the shop (extra lives, watchers): bought one at a time, each purchase
// adding one to the stock that the in-game bonuses spend.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "game/bonuses/BonusType.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

class ShopBonus : public engine::Component {
public:
    static constexpr const char* NOT_ENOUGH = "Not enough diamonds!";

    engine::SpritePtr shopSprite;
    int price = 0;
    std::string description;
    BonusType type = BonusType::EXTRA_LIFE;
    int amount = 0;  // the stock owned
    engine::Ref<engine::GameObject> shopImage, shopPrice, shopDescription, shopAmount;

    void Awake() override;

    void Buy();
    void SetAmount(int n);
    void PlayEffect(const std::string& text);

    // The narrow lookup of a bonus card: the children of this object in order; the first with the
    // tag is the result; a child without it that has children of its own ends this level and the
    // scan goes on among its children; a childless one is skipped.
    engine::GameObject* FindObjectWithTag(const std::string& tag) const;
    static engine::GameObject* GetChildObject(engine::GameObject* parent, const std::string& tag);
};

}  // namespace game
