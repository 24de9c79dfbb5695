// A basic scroll view: dragging inside the viewport moves the content, which then glides and is
// held within its bounds. A drag that moves past a few pixels stops counting as a click.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    Vec2 velocity;                    // canvas units per second

    // 0 at the bottom/left end, 1 at the top/right end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    // Moves the content by a drag of `delta` canvas units.
    void DragBy(Vec2 delta);
    // The pointer's drag as the UI reports it: it begins, moves by `delta` canvas units each
    // frame, and ends. A scroll view with its own drag handling overrides these.
    virtual void BeginDrag() {
        dragging_ = true;
        velocity = {};
    }
    virtual void OnDrag(Vec2 delta) { DragBy(delta); }
    virtual void EndDrag(Vec2 releaseVelocity) {
        velocity = releaseVelocity;
        dragging_ = false;
    }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;

private:
    Vec2 Range() const;  // how far the content can move on each axis
    void Clamp();
    bool dragging_ = false;
};

}  // namespace engine
