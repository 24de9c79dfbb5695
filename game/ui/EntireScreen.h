// Makes its object cover the whole screen when it starts, whatever the screen's shape: a UI
// element by its size on its canvas (with a margin against rounding), a world object by its scale
// over the camera's view.
#pragma once
#include "engine/Component.h"

namespace game {

class EntireScreen : public engine::Component {
public:
    static constexpr float MARGIN = 50;  // canvas units beyond the screen

    void Start() override;

private:
    void CoverOnCanvas();
    void CoverInWorld();
};

}  // namespace game
