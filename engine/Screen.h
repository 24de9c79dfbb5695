// The display the game is drawn on, in pixels, with the safe area notched screens leave free.
#pragma once
#include "engine/Math.h"

namespace engine {

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    // Lower-left origin, pixels. An empty rectangle means the whole screen.
    Rect safeAreaOverride{};
    // Full screen, where the front end has it (a desktop window): the front end says it can, and
    // makes the window match `fullScreen`, which the game may change at any time.
    bool canFullScreen = false;
    bool fullScreen = false;

    Rect safeArea() const {
        if (safeAreaOverride.width <= 0 || safeAreaOverride.height <= 0)
            return Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
        return safeAreaOverride;
    }

    bool operator==(const Screen&) const = default;
};

}  // namespace engine
