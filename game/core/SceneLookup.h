// The look-ups the game binds its scene objects with: a component of an object, of the object
// found by name (inactive ones included), or of the object at a path below another; none when
// there is no such object or component, so the caller's field stays unbound.
#pragma once
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"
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

// The object at `path` ("A" or "A/B") below `parent`.
inline engine::GameObject* ChildObject(engine::GameObject* parent, std::string_view path) {
    engine::Transform* child = parent ? parent->transform.Find(path) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject* parent, std::string_view path) {
    return ComponentOf<T>(ChildObject(parent, path));
}

}  // namespace game::lookup
