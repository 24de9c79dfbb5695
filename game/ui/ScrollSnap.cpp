#include "game/ui/ScrollSnap.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void ScrollSnap::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

int ScrollSnap::Pages() const {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    return content ? static_cast<int>(content->transform().childCount()) : 0;
}

float ScrollSnap::Position() const { return scrollRect ? scrollRect->normalizedPosition().x : 0; }

void ScrollSnap::Place(float position) {
    engine::ScrollRect* scroll = scrollRect.get();
    if (!scroll) return;
    scroll->SetNormalizedPosition({position, scroll->normalizedPosition().y});
}

void ScrollSnap::SetPosition(int index) {
    glide.Start(Position(), GetPosition(index), world().time.unscaledTime);
    // The glide moves the list from now on, not what is left of the finger's flick.
    if (scrollRect) scrollRect->velocity = {};
}

void ScrollSnap::TrackFinger() {
    const engine::Input& in = world().input;
    if (in.touchCount > 0) {
        const engine::TouchPhase phase = in.firstTouch.phase;
        if (phase == engine::TouchPhase::Began) moving = true;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) moving = false;
    }
    if (in.mouseDown) moving = true;
    if (in.mouseUp) moving = false;
}

void ScrollSnap::Update() {
    TrackFinger();
    engine::ScrollRect* scroll = scrollRect.get();
    if (!scroll || Pages() < 2) return;
    if (glide.lerp) {
        const float progress = glide.Progress(world().time.unscaledTime, 1);
        Place(glide.PositionAt(progress));
        if (progress >= 1) glide.lerp = false;
        return;
    }
    if (moving) return;
    // Let go without a flick: the last glide, replayed long after its time, puts the list
    // straight back on its last page.
    if (std::fabs(scroll->velocity.x) < SLOW_SPEED)
        Place(glide.PositionAt(glide.Progress(world().time.unscaledTime, 1)));
    const float position = Position();
    if (!PagerGlide::OnStep(position, Pages())) SetPosition(GetIndex(position));
}

}  // namespace game
