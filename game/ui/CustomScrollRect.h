// A horizontal pager whose drag does not move the list: the first movement of a drag turns one
// page that way (unless the list is at that end), and the list glides there. However long the
// drag, it turns one page: the next turn waits for the glide to end and the finger to lift.
#pragma once
#include "engine/ui/ScrollRect.h"
#include "game/ui/PagerGlide.h"

namespace game {

class CustomScrollRect : public engine::ScrollRect {
public:
    bool moving = false;  // a drag is in progress
    bool canMove = true;  // the next drag movement may turn a page
    float speed = 1.5f;   // glide speed, in scroll position per second
    PagerGlide glide;

    CustomScrollRect() {
        horizontal = true;
        vertical = false;
    }

    float GetPosition(int index) const { return PagerGlide::GetPosition(index, Pages()); }
    int GetIndex(float position) const { return PagerGlide::GetIndex(position, Pages()); }
    // Glides from where the list is to page `index`.
    void SetPosition(int index);

    void BeginDrag() override;
    void OnDrag(engine::Vec2 delta) override;
    void EndDrag(engine::Vec2 releaseVelocity) override;
    void Update() override;
    // No flick: the list moves only by its glides.
    void LateUpdate() override {}

private:
    int Pages() const;
    float Position() const { return normalizedPosition().x; }
};

}  // namespace game
