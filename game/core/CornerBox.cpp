/*
 * Puts a corner area into place from its object's name and answers point queries through the
 * collider fetched in Awake.
 */
#include "game/core/CornerBox.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Collider2D.h"
#include "game/core/BarScaler.h"

namespace game {

void CornerBox::Awake() { collider = GetComponent<engine::Collider2D>(); }

void CornerBox::Place() {
    const engine::Rect area = BarScaler::SafeArea(world());
    // Half the scale moves the centre inwards on both axes: an area starting at x = -5 and a scale
    // of 2 give a left centre of -4.
    const float s = transform().localScale.x * 0.5f;
    const std::string& name = gameObject().name;
    const float left = area.x + s, right = area.xMax() - s;
    const float bottom = area.y + s, top = area.yMax() - s;
    if (name == "TopLeftCorner") transform().SetPosition({left, top, 0});
    if (name == "TopRightCorner") transform().SetPosition({right, top, 0});
    if (name == "BottomLeftCorner") transform().SetPosition({left, bottom, 0});
    if (name == "BottomRightCorner") transform().SetPosition({right, bottom, 0});
}

bool CornerBox::Contains(float x, float y) const {
    return collider && collider->IsActiveAndEnabled() && collider->OverlapPoint({x, y});
}

}  // namespace game
