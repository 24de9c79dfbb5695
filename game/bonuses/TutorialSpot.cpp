/*
 * Holds a practice target against the inner face of its wall and lights it while the tutorial's
 * ball is aimed at it. LateUpdate places the spot first and decides the glow afterwards, so a dark
 * spot follows a refitted wall too. What to light is read afresh from the tutorial, with no state
 * kept here.
 */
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

void TutorialSpot::Place() {
    const GameBarManager* bars = Manager<GameBarManager>();
    if (!bars || !bars->HasAllBars()) return;
    // In from the face by half the drawn ring, so the whole ring is in the arena.
    const float in = marker && marker->sprite ? marker->sprite->WorldSize().x * transform().lossyScale().x * 0.5f : 0;
    // The z is kept, and an unknown wall leaves the spot where it is.
    engine::Vec3 at = transform().position();
    switch (wall) {
        // With the bottom wall's face at y = -4 and half a ring of 0.3, the spot sits at (0,
        // -3.7).
        case GameBarType::BOTTOM: at = {0, bars->barBottom->GetYMax() + in, at.z}; break;
        case GameBarType::TOP: at = {0, bars->barTop->GetYMin() - in, at.z}; break;
        case GameBarType::LEFT: at = {bars->barLeft->GetXMax() + in, 0, at.z}; break;
        case GameBarType::RIGHT: at = {bars->barRight->GetXMin() - in, 0, at.z}; break;
        default: break;
    }
    transform().SetPosition(at);
}

void TutorialSpot::LateUpdate() {
    const GameManager* gm = Controller();
    Place();
    if (!marker || !gm) return;
    const Tutorial* tutorial = Manager<Tutorial>();
    const bool target = gm->isTutorial && tutorial && tutorial->stage == Tutorial::TutorialStage::SECOND &&
                        tutorial->ball && tutorial->currentSpot == number;
    marker->SetEnabled(target);
}

}  // namespace game
