/*
 * Ties a component to its owning object and that object's world: enabling goes through the world,
 * routines through its scheduler.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
World& Component::world() const { return owner_->world(); }

bool Component::IsActiveAndEnabled() const {
    return owner_ && enabled_ && owner_->activeInHierarchy() && owner_->live_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an object that is inactive or not yet live only the flag changes; no hook runs from here.
    if (!owner_ || !owner_->live_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        world().EnableComponent(*this);
    } else if (enableCalled_) {
        // Cleared first, so code reached from OnDisable already finds the component marked as
        // disabled.
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyPending()) {
        Log::Warning("a routine cannot start on the inactive object \"" + (owner_ ? owner_->name : std::string{}) + "\"");
        return {};
    }
    // The scheduler owns the coroutine frame from here on and destroys it when the routine
    // finishes.
    return RoutineHandle{world().routines().Start(this, routine.Release())};
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) world().routines().Stop(s);
}

void Component::StopAllCoroutines() { world().routines().StopAllOwnedBy(this); }

}  // namespace engine
