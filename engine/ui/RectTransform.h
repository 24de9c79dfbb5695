// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of itself), anchored position and size delta, in canvas units.
// The UI layout writes the object's transform from these every frame: animate these, and the
// transform's scale and rotation, not its position.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Filled by the layout: this element's rectangle in its own units, relative to its pivot.
    Rect rect;
    // And the same rectangle on the screen in pixels (ignoring rotation), for hit tests and drawing.
    Rect screenRect;

    // Anchored to the parent's edges with these margins (a "stretch" element).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
        sizeDelta = {-(left + right), -(bottom + top)};
    }
    // Whether a screen point lies inside this element, rotation and scale included.
    bool ContainsScreenPoint(Vec2 p) const;
    // Gives the element this width or height (canvas units) while keeping its anchors: the size
    // delta takes up whatever the anchors' spread over the laid-out parent does not.
    enum class Axis { Horizontal,
                      Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
};

}  // namespace engine
