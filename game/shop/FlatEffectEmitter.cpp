#include "game/shop/FlatEffectEmitter.h"

#include "engine/GameObject.h"
#include "engine/d2/ParticleSystem.h"

namespace game {

void FlatEffectEmitter::AddEffect(int effect, engine::Vec2 position) {
    if (effect <= 0) return;
    for (engine::ParticleSystem* sparks : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        // The sparks are emitted where the system stands, so it stands at the hit for the burst.
        const engine::Vec3 at = sparks->transform().position();
        sparks->transform().SetPosition({position.x, position.y, at.z});
        sparks->Emit(burst * effect);
        sparks->transform().SetPosition(at);
    }
}

}  // namespace game
