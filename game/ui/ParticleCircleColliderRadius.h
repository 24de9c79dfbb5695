// Keeps a circle collider as large as the particle it follows: the radius is half the first live
// particle's size, as that size changes over the particle's life.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CircleCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class ParticleCircleColliderRadius : public engine::Component {
public:
    engine::Ref<engine::CircleCollider2D> col;  // this object's circle collider when unset
    engine::Ref<engine::ParticleSystem> ps;     // set in the scene

    void Awake() override;
    void Update() override;
};

}  // namespace game
