// Scrolls a scroll view so that a chosen element of its content comes into view at the top.
#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class Scroller : public engine::Component {
public:
    // Moves the content of this object's scroll view so that the target's top edge meets the
    // viewport's top edge, as far as the content allows.
    void ScrollTo(engine::GameObject* target);
};

}  // namespace game
