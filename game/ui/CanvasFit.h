// Keeps a whole screen of UI visible in any window: the canvas matches the screen's width in a
// tall window and its height in a wide one, so the reference layout always fits and only gains
// room along the longer side.
#pragma once
#include "engine/Component.h"

namespace game {

class CanvasFit : public engine::Component {
public:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace game
