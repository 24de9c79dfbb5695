/*
 * Overwrites only the alpha of the object's Image, once, at start.
 */
#include "game/ui/Transparency.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void Transparency::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->color.a = alpha;
}

}  // namespace game
