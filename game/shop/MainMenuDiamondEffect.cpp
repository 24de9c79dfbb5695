#include "game/shop/MainMenuDiamondEffect.h"

#include "engine/GameObject.h"
#include "engine/d2/ParticleSystem.h"

namespace game {

void MainMenuDiamondEffect::Init() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Stop(true, true);
}

}  // namespace game
