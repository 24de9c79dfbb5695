/*
 * Copies the sprite of the active ball from the sprite manager into the image on the same object.
 */
#include "game/core/EndScreenBallScript.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/shop/SpriteManager.h"

namespace game {

void EndScreenBallScript::SetImage() {
    auto* image = GetComponent<engine::Image>();
    const SpriteManager* sprites = Manager<SpriteManager>();
    if (!image || !sprites) return;
    const PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    // Without saved preferences ball 0 is shown.
    const int ball = prefs ? prefs->activeBall : 0;
    // A null sprite leaves the image with the picture it had.
    if (engine::SpritePtr sprite = sprites->GetBallSprite(ball))
        image->sprite = std::move(sprite);
}

}  // namespace game
