// A material shared by sprite drawers: one colour that tints everything drawn with it.
// `lit` materials darken with the scene's lights; unlit ones always glow at full strength.
#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::White();
    bool lit = true;
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
