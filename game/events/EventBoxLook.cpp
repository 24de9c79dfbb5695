/*
 * Follows the parent's particle effect each frame: the picture is visible while the effect emits
 * and swings on a sine of the time shown.
 */
#include "game/events/EventBoxLook.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/SpriteRenderer.h"

namespace game {

void EventBoxLook::Awake() {
    engine::Transform* parent = transform().parent();
    box = parent ? parent->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    picture = GetComponent<engine::SpriteRenderer>();
}

void EventBoxLook::LateUpdate() {
    if (!picture) return;
    const bool shown = box && box->isEmitting();
    picture->SetEnabled(shown);
    if (!shown) {
        shownFor = 0;
        return;
    }
    shownFor += world().time.deltaTime;
    constexpr float TWO_PI = 6.28318530718f;
    // With 14 degrees and 3 seconds it reaches 14 at 0.75 s, 0 at 1.5 s and -14 at 2.25 s.
    transform().localRotation = swingDegrees * std::sin(TWO_PI * shownFor / swingSeconds);
}

}  // namespace game
