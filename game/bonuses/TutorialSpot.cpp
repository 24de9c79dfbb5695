#include "game/bonuses/TutorialSpot.h"

#include "engine/GameObject.h"
#include "engine/d2/SpriteRenderer.h"
#include "game/bonuses/Tutorial.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace game {

void TutorialSpot::Awake() { marker = GetComponent<engine::SpriteRenderer>(); }

void TutorialSpot::LateUpdate() {
    const GameManager* gm = Controller();
    const GameBarManager* bars = Manager<GameBarManager>();
    if (!bars || !bars->HasAllBars()) return;
    // A wall slides only along its own length, so its inner face stays where it is.
    engine::Vec3 at = transform().position();
    switch (wall) {
        case GameBarType::BOTTOM: at = {0, bars->barBottom->GetYMax(), at.z}; break;
        case GameBarType::TOP: at = {0, bars->barTop->GetYMin(), at.z}; break;
        case GameBarType::LEFT: at = {bars->barLeft->GetXMax(), 0, at.z}; break;
        case GameBarType::RIGHT: at = {bars->barRight->GetXMin(), 0, at.z}; break;
        default: break;
    }
    transform().SetPosition(at);
    if (!marker) return;
    const Tutorial* tutorial = Manager<Tutorial>();
    const bool target = gm->isTutorial && tutorial && tutorial->stage == Tutorial::TutorialStage::SECOND &&
                        tutorial->ball && tutorial->currentSpot == number;
    marker->SetEnabled(target);
}

}  // namespace game
