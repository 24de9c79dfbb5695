/*
 * Draws a gift by weighted chance, shows it as floating text and a particle shower at the last box
 * position, and adds it to the score's extra coins. Execute relies on the particle system that
 * OnStart looked up.
 */
#include "game/events/DiamondBurstGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/core/SceneLookup.h"
#include "game/ui/AnimatedTextPlayer.h"

namespace game {

// The limits add up, so even draws give chances of 50, 30, 19 and 1 in 100; a draw of 81 fails the
// first two tests and gives 20.
int DiamondBurstGameEvent::Amount(int r) {
    if (r <= 50) return 5;
    if (r <= 80) return 10;
    if (r <= 99) return 20;
    return 50;
}

void DiamondBurstGameEvent::OnStart() {
    diamondBurst = lookup::FindComponent<engine::ParticleSystem>(world(), names::DiamondBurst);
}

void DiamondBurstGameEvent::Execute() {
    const int amount = Amount(world().random.Range(1, 100));
    engine::ParticleSystem* burst = diamondBurst.get();
    if (!burst) return;
    const GameEventManager* manager = Manager<GameEventManager>();
    const engine::Vec3 box = manager ? manager->lastBoxPosition : engine::Vec3{0, 0, 1};
    GameManager* gm = Controller();

    // The floating text takes a point of the screen: where the box stood.
    if (AnimatedTextPlayer* atp = Manager<AnimatedTextPlayer>()) {
        const engine::Camera* camera = world().MainCamera();
        const engine::Vec3 onScreen = camera ? camera->WorldToScreenPoint(box) : box;
        // With the diamond before it, so the gift never reads as the score's "+n".
        atp->Play("+" + std::to_string(amount), onScreen, gm->gameCanvas.get(), TEXT_SIZE, TEXT_COLOR, true);
    }
    burst->transform().SetPosition({box.x, box.y, 1});
    // The burst count is the gift itself, set before Play so that the shower matches the number in
    // the text.
    burst->SetBurstCount(0, amount);
    burst->Stop(true, true);
    burst->Play();
    if (auto* score = Manager<ScoreManager>()) score->extraCoins += amount;
}

}  // namespace game
