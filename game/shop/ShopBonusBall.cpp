/*
 * Puts the ball's picture on its card as the last step of the base class's one-time set-up.
 */
#include "game/shop/ShopBonusBall.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ObjectNames.h"

namespace game {

void ShopBonusBall::PostAwake() {
    shopImage = FindObjectWithTag(tags::shopImage);
    if (auto* image = shopImage ? shopImage->GetComponent<engine::Image>() : nullptr) image->sprite = shopSprite;
}

}  // namespace game
