// A UI picture: a sprite (or a plain rectangle without one) tinted by its colour, drawn simple,
// nine-sliced or filled (horizontal, vertical or radial, for bars and countdown rings).
#pragma once
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple,
                      Sliced,
                      Filled };
    enum class FillMethod { Horizontal,
                            Vertical,
                            Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;           // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool preserveAspect = false;  // shows the whole sprite at its own shape, centred in the rectangle
    // Fills the whole rectangle with the sprite at its own shape, cropping what overhangs on the
    // longer side: a full-screen picture that must neither stretch nor leave bars in any window.
    bool coverAspect = false;
    bool additive = false;  // glow
};

}  // namespace engine
