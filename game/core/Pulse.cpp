/*
 * Starts one of two fade routines on enabling, one for a RectangleShape and one for another
 * graphic, and keeps its handle so that Stop can end it and restore full alpha.
 */
#include "game/core/Pulse.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Animations.h"
#include "game/ui/RectangleShape.h"

namespace game {

namespace {

constexpr float FAINT_ALPHA = 0.3f;
constexpr float HALF_PULSE_SECONDS = 0.75f;

}  // namespace

void Pulse::OnEnable() {
    if (stop) return;
    if (auto* shape = GetComponent<RectangleShape>()) {
        routine = StartCoroutine(Animations::PulseRect(shape, 1, FAINT_ALPHA, HALF_PULSE_SECONDS, -1, {}));
        return;
    }
    image = GetComponent<engine::Graphic>();
    if (!image) return;
    routine = StartCoroutine(Animations::Pulse(image, 1, FAINT_ALPHA, HALF_PULSE_SECONDS, -1, {}, {}));
}

void Pulse::Stop() {
    stop = true;
    // The routine ends first, or its next step could overwrite the alpha restored below.
    routine.Stop();
    if (auto* shape = GetComponent<RectangleShape>()) {
        shape->fillColor.a = 1;
        shape->outlineColor.a = 1;
        shape->Redraw();
        return;
    }
    if (engine::Graphic* graphic = image.get()) graphic->color.a = 1;
}

}  // namespace game
