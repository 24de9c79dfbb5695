/*
 * Copies the stored colours to whichever images exist; a later colour change needs another Redraw.
 */
#include "game/ui/RectangleShape.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void RectangleShape::Redraw() {
    if (auto* fill = GetComponent<engine::Image>()) fill->color = fillColor;
    if (engine::Image* line = outline.get()) line->color = outlineColor;
}

}  // namespace game
