// The event box's picture: shown while the box's particle effect plays (from placing to taking
// the box), slowly turning to and fro so its question mark stays readable. It sits under
// "VisibleEventBox" and grows in with the box.
#pragma once
#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EventBoxLook : public engine::Component {
public:
    float swingDegrees = 14;  // how far it turns either way
    float swingSeconds = 3;   // one full swing there and back

    void Awake() override;
    void LateUpdate() override;

private:
    // The parent's particles and this object's own picture: parent and child live and go together.
    engine::ParticleSystem* box = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    float shownFor = 0;  // seconds since the box came out
};

}  // namespace game
