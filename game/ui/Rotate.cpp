#include "game/ui/Rotate.h"

#include "engine/GameObject.h"

namespace game {

void Rotate::Awake() { rotation = transform().rotation(); }

void Rotate::Update() { transform().localRotation += z; }

// After everything has moved this frame, so the children end the frame upright.
void Rotate::LateUpdate() {
    if (children) return;
    for (engine::Transform* child : transform().children()) child->SetRotation(rotation);
}

}  // namespace game
