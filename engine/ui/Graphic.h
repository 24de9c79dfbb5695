// Base of what the UI draws (images and text): a colour and whether it catches pointer hits.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
