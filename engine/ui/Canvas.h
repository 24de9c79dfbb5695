// A UI canvas: the root of a screen of UI. It scales with the screen from a reference resolution
// (match 0 = by width, 1 = by height). Overlay canvases draw over the world by sort order;
// camera canvases are sorted with the world's sprites by `sortingOrder` (a backdrop uses < 0).
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
public:
    enum class Mode { Overlay,
                      Camera };
    Mode renderMode = Mode::Overlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    // Filled by the layout.
    float scaleFactor = 1;
    bool IsRoot() const;

    // Enabled on an active object: listed with the layout, which then never searches for canvases.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
