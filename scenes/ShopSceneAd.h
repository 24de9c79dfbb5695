// The shop's free-diamonds card "ShopItemWatchAd", the list's last card, with the heading
// "ShopText" the list scrolls to when the shop is opened from the plus button.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Adds the heading and the card to the shop list `content`, the heading's top `y` canvas units
// from the list's top; returns the height they take.
float BuildShopAdItem(engine::World& world, engine::GameObject& content, float y);

}  // namespace scenes
