// Scrolls the shop's list so that a chosen element comes into view: the element's top edge goes
// to the point the list's content is anchored to (the top of the view).
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class Scroller : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;  // this object's scroll view when unset
    engine::Ref<engine::RectTransform> content;  // the scroll view's content when unset
    engine::Ref<engine::GameObject> target;      // the element to show

    // Remembers the target and scrolls to it one frame later, once the list has been laid out.
    void ScrollTo(engine::GameObject* target);

private:
    engine::Routine ScrollAfterLayout();
    void Bind();
};

}  // namespace game
