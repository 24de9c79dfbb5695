// The look-ups the event kinds bind their scene objects with: a component of the object found by
// name (inactive ones included), or none when there is no such object or component.
#pragma once
#include <string_view>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace game::lookup {

template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
T* FindComponent(engine::World& world, std::string_view name) {
    return ComponentOf<T>(world.Find(name, true));
}

}  // namespace game::lookup
