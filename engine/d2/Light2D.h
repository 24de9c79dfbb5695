// A light. A global light sets how bright the whole scene is (1 = fully lit); a point light
// brightens lit sprites around it within `range` world units. Without any global light the
// scene is fully lit.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Light2D : public Component {
public:
    enum class Kind { Global,
                      Point };
    Kind kind = Kind::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 3;
};

}  // namespace engine
