/*
 * Records changes to an object's active flag and component list, then leaves their effects to the
 * world.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so it is treated as if its parent were active.
    const Transform* p = transform.parent();
    world_->RefreshActive(*this, !p || p->gameObject().activeInHierarchy());
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
    if (live_ && activeInHierarchy_ && !destroyPending_) world_->EnableComponent(*raw);
}

}  // namespace engine
