// Gives an element the size of a scroll view's rectangle when it starts: a page of a pager is
// exactly as large as the view that shows it.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class SizeFitter : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;  // set in the scene
    engine::Ref<engine::RectTransform> rect;     // set in the scene; this object's rectangle when unset

    void Start() override;
};

}  // namespace game
