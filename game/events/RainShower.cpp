/*
 * Each jump is measured from the x stored in Awake, so the offsets never add up.
 */
#include "game/events/RainShower.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace game {

void RainShower::Awake() { centreX = transform().localPosition.x; }

void RainShower::LateUpdate() {
    transform().localPosition.x = centreX + world().random.Range(-halfWidth, halfWidth);
}

}  // namespace game
