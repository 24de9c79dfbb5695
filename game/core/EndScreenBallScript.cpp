/*
 * Copies the active ball's sprite from the sprite manager onto this object's image, using ball 0
 * when there are no stored preferences and leaving the image as it is when no sprite comes back.
 */
#include "game/core/EndScreenBallScript.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/shop/SpriteManager.h"

namespace game {

void EndScreenBallScript::SetImage() {
    auto* image = GetComponent<engine::Image>();
    const GameManager* gm = GameManager::Instance.get();
    if (!image || !gm || !gm->spriteManager) return;
    const int ball = gm->playerPrefsManager ? gm->playerPrefsManager->activeBall : 0;
    if (engine::SpritePtr sprite = gm->spriteManager->GetBallSprite(ball)) image->sprite = std::move(sprite);
}

}  // namespace game
