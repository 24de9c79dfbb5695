#include "game/ui/GrowAndShrink.h"

#include <utility>

#include "engine/World.h"

namespace game {

void GrowAndShrink::Update() {
    if (t >= 1) {
        // One way is done: the next half cycle runs back.
        t = 0;
        std::swap(startScale, destScale);
        growing = !growing;
    }
    const float s = engine::mathf::LerpUnclamped(startScale, destScale, t);
    transform().localScale = {s, s, transform().localScale.z};
    t += frequency > 0 ? world().time.deltaTime / frequency : 1.0f;
}

}  // namespace game
