/*
 * Each frame copies half the first particle's current size into the collider's radius.
 */
#include "game/ui/ParticleCircleColliderRadius.h"

#include "engine/GameObject.h"
#include "engine/d2/CircleCollider2D.h"
#include "engine/d2/ParticleSystem.h"

namespace game {

void ParticleCircleColliderRadius::Awake() {
    if (!col) col = GetComponent<engine::CircleCollider2D>();
}

void ParticleCircleColliderRadius::Update() {
    engine::ParticleSystem* system = ps.get();
    engine::CircleCollider2D* circle = col.get();
    // The count is checked before front() is called; with no particles the radius keeps its last
    // value.
    if (!system || !circle || system->particleCount() == 0) return;
    circle->radius = system->CurrentSize(system->particles().front()) / 2;
}

}  // namespace game
