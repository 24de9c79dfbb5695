// A rounded UI rectangle with a fill colour and an outline colour, drawn through the image on its
// own object (the fill) and an optional outline image; Redraw pushes the colours to them.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

namespace game {

class RectangleShape : public engine::Component {
public:
    engine::Color fillColor = engine::Color::White();
    engine::Color outlineColor = engine::Color::White();
    engine::Ref<engine::Image> outline;  // none: no outline drawn

    // Applies the colours to the images that draw the shape.
    void Redraw();
    void Awake() override { Redraw(); }
};

}  // namespace game
