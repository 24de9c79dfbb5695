#include "game/events/GrowText.h"

#include "engine/GameObject.h"

namespace game {

void GrowText::Play() {
    routine.Stop();
    routine = StartCoroutine(Grow());
}

engine::Routine GrowText::Grow() {
    // Counted in whole tenths, so the text lands exactly on its full size instead of a float
    // sum that may fall just short of it and take a step too many.
    for (int tenths = 1;; ++tenths) {
        const float s = static_cast<float>(tenths) * START_SCALE;
        transform().localScale = {s, s, 1};
        if (tenths >= 10) co_return;
        co_await engine::WaitForFixedUpdate{};
    }
}

}  // namespace game
