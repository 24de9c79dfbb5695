// A horizontal pager over an ordinary scroll view: the list scrolls freely under the finger, and
// once it is let go it glides to the nearest page, or, when it was let go without a flick, goes
// straight back to the page it was on.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/ui/PagerGlide.h"

namespace engine {
class ScrollRect;
}

namespace game {

class ScrollSnap : public engine::Component {
public:
    static constexpr float SLOW_SPEED = 5;  // canvas units per second: below this the list has stopped

    engine::Ref<engine::ScrollRect> scrollRect;  // this object's scroll view when unset
    bool moving = false;                         // a finger (or the mouse button) is down
    PagerGlide glide;

    // The scroll position of page `index`, and the page nearest to a position.
    float GetPosition(int index) const { return PagerGlide::GetPosition(index, Pages()); }
    int GetIndex(float position) const { return PagerGlide::GetIndex(position, Pages()); }
    // Glides from where the list is to page `index`.
    void SetPosition(int index);

    void Awake() override;
    void Update() override;

private:
    int Pages() const;
    float Position() const;
    void Place(float position);
    void TrackFinger();
};

}  // namespace game
