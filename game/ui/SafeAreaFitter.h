// Keeps a UI element over the screen's safe area (free of notches and rounded corners), whatever
// the window's size: its anchors follow the safe area every frame.
#pragma once
#include "engine/Component.h"

namespace game {

class SafeAreaFitter : public engine::Component {
public:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace game
