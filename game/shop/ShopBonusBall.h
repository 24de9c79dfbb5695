// A ball of the shop's list: a one-time item that also shows the ball's picture on its card.
#pragma once
#include "engine/Sprite.h"
#include "game/shop/NonConsumableBase.h"

namespace game {

class ShopBonusBall : public NonConsumableBase {
public:
    engine::SpritePtr shopSprite;               // the ball's picture
    engine::Ref<engine::GameObject> shopImage;  // tag "shopImage"

protected:
    void PostAwake() override;
};

}  // namespace game
