/*
 * Places UI elements on the screen and turns the pointer into presses, clicks and scroll drags.
 * Canvases list themselves with the UI system when enabled; the layout walks down from the root
 * ones, writing transforms and rectangles, parents before children. Hit tests then read those
 * results through the same canvas list, so they see the screen as the last layout left it. Input
 * handling builds on the hit tests and carries the pressed button, the scroll view and the drag
 * state from one call to the next until the pointer is released.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

bool Canvas::IsRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { world().ui().AddCanvas(this); }
void Canvas::OnDisable() { world().ui().RemoveCanvas(this); }

// Adding a canvas twice leaves one entry, so it is not laid out or hit-tested twice.
void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    // The point is taken into the element's own space, where the rectangle is upright and relative
    // to the pivot, so a turned element is tested by its true shape and not by its screen bounds.
    const Vec3 local = transform().InverseTransformPoint(Vec3{p});
    return rect.Contains(local.xy());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // With no parent rectangle the size is zero and the delta becomes the whole size. Otherwise a
    // parent 1000 wide with anchors at 0.1 and 0.9 already gives 800, so asking for 600 stores
    // -200. The parent's size is the one from its last layout.
    const Vec2 parentSize = parentRect ? parentRect->rect.size() : Vec2{};
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

// Does not test whether the button is interactable; for pointer clicks ProcessInput has done so
// through ButtonAt.
void Button::Click() {
    if (auto any = world().ui().onAnyClick) any(*this);  // a copy: it may replace itself
    // A listener added during this click first runs at the next one, and one removed during it
    // still runs now.
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l) l();
}

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object, so a group beside the button counts too.
    // Disabled groups lock nothing.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->interactable)
            return false;
    return true;
}

namespace {

// The upright box around the four transformed corners. All four are needed because a rotation
// changes which one is outermost: a 100 by 100 square turned 45 degrees gives a box about 141
// wide.
Rect ScreenBounds(const Transform& t, const Rect& r) {
    const Vec3 corners[4] = {t.TransformPoint({r.x, r.y}), t.TransformPoint({r.xMax(), r.y}),
                             t.TransformPoint({r.x, r.yMax()}), t.TransformPoint({r.xMax(), r.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Places `object` inside its parent's rectangle (relative to the parent's pivot), then its children.
void LayoutBranch(GameObject& object, const Rect& parentRect) {
    // An object without a RectTransform hands its parent's rectangle on to its children unchanged.
    Rect own = parentRect;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        const Vec2 aMin{parentRect.x + parentRect.width * rt->anchorMin.x,
                        parentRect.y + parentRect.height * rt->anchorMin.y};
        const Vec2 aMax{parentRect.x + parentRect.width * rt->anchorMax.x,
                        parentRect.y + parentRect.height * rt->anchorMax.y};
        // In a parent from -540 to 540, Stretch(30, 0, 10, 0) gives a width delta of -40 and an
        // anchored x of 10: the width is 1080 - 40 = 1040 and the pivot lands at 10, so the
        // element spans -510 to 530, leaving 30 and 10.
        const Vec2 size = (aMax - aMin) + rt->sizeDelta;
        const Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                            aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};
        object.transform.localPosition.x = pivotPos.x;
        object.transform.localPosition.y = pivotPos.y;
        rt->rect = {-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
        // Must follow the writes to localPosition, since the corners are transformed with it.
        rt->screenRect = ScreenBounds(object.transform, rt->rect);
        own = rt->rect;
    }
    for (Transform* child : object.transform.children())
        if (child->gameObject().activeInHierarchy()) LayoutBranch(child->gameObject(), own);
}

// Hit-testable graphics of a canvas in drawing order (later ones are on top).
void CollectTargets(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    // Returning here drops the whole branch, while a graphic that is disabled or takes no hits
    // still lets its children be collected.
    if (auto* g = object.GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->blocksRaycasts) return;
    if (auto* gr = object.GetComponent<Graphic>(); gr && gr->IsEnabled() && gr->raycastTarget)
        out.push_back(&object);
    for (Transform* child : object.transform.children()) CollectTargets(child->gameObject(), out);
}

// The walk begins at the parent, so a mask does not clip its own object. Under nested masks the
// point must lie inside each one that has a rectangle.
bool InsideMasks(const GameObject& object, Vec2 p) {
    for (const Transform* t = object.transform.parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!o.GetComponent<RectMask2D>()) continue;
        if (auto* rt = o.GetComponent<RectTransform>(); rt && !rt->ContainsScreenPoint(p)) return false;
    }
    return true;
}

}  // namespace

namespace {

// Where an object stands in the hierarchy: its sibling index at each level from its root down.
void HierarchyPath(const World& world, const Transform& t, std::vector<size_t>& path) {
    path.clear();
    for (const Transform* at = &t; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : world.roots();
        path.push_back(
            static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    // Collected from the object upwards, then reversed so that comparing two paths decides at the
    // highest level where they differ: {0, 5} comes before {1, 0}.
    std::reverse(path.begin(), path.end());
}

}  // namespace

// Returns a copy, which stays as it is when a later hit test refills the shared list.
std::vector<Canvas*> UiSystem::CanvasesInOrder(World& world) const { return OrderCanvases(world); }

// Into lists kept between calls: a press is hit-tested on every touch of play, which then
// allocates nothing once the lists have grown to the scene's size.
const std::vector<Canvas*>& UiSystem::OrderCanvases(World& world) const {
    // The returned reference is to this shared list, so its contents last until the next call.
    std::vector<Canvas*>& out = ordered_;
    out.clear();
    for (Canvas* c : canvases_)
        if (c->IsRoot()) out.push_back(c);
    // Camera canvases first (they sit with the world), then overlays; each by sort order, and
    // equal ones in hierarchy order (a press finds the later one on top).
    std::sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) {
        if (a->renderMode != b->renderMode) return a->renderMode == Canvas::Mode::Camera;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Paths are worked out just for ties, as each one searches the sibling lists up to the
        // root.
        HierarchyPath(world, a->transform(), pathA_);
        HierarchyPath(world, b->transform(), pathB_);
        return pathA_ < pathB_;
    });
    return out;
}

void UiSystem::Layout(World& world) {
    const Screen& s = world.screen;
    // Each root canvas is laid out on its own, so their order does not matter here.
    for (Canvas* c : canvases_) {
        // A nested canvas is placed by its root's branch like any other element.
        if (!c->IsRoot()) continue;
        const float sw = std::log2(std::max(1.0f, static_cast<float>(s.width)) / c->referenceResolution.x);
        const float sh = std::log2(std::max(1.0f, static_cast<float>(s.height)) / c->referenceResolution.y);
        // Blends the two ratios as logarithms, so opposite changes cancel: at half the reference
        // width, twice its height and a match of 0.5, the logs -1 and 1 average 0 and the scale is
        // 1, where a plain average would give 1.25.
        c->scaleFactor = std::pow(2.0f, sw + (sh - sw) * c->matchWidthOrHeight);
        Transform& t = c->transform();
        // The canvas origin sits at the screen's centre, which is why the full rectangle below
        // runs from minus half to plus half the size.
        t.SetPosition({s.width / 2.0f, s.height / 2.0f, t.position().z});
        t.localScale = {c->scaleFactor, c->scaleFactor, 1};
        t.localRotation = 0;
        const Vec2 size{s.width / c->scaleFactor, s.height / c->scaleFactor};
        const Rect full{-size.x / 2, -size.y / 2, size.x, size.y};
        if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->rect = full;
            rt->screenRect = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        }
        for (Transform* child : t.children())
            if (child->gameObject().activeInHierarchy()) LayoutBranch(child->gameObject(), full);
    }
}

GameObject* UiSystem::HitTest(World& world, Vec2 p) const {
    const std::vector<Canvas*>& canvases = OrderCanvases(world);
    // Both loops run backwards through drawing order, so the first match is the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<GameObject*>& targets = targets_;
        targets.clear();
        CollectTargets((*it)->gameObject(), targets);
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            auto* rt = (*t)->GetComponent<RectTransform>();
            if (rt && rt->ContainsScreenPoint(p) && InsideMasks(**t, p)) return *t;
        }
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(World& world, Vec2 p) const {
    GameObject* hit = HitTest(world, p);
    if (!hit) return nullptr;
    // The hit is often a picture or label inside the button, so the search goes up from it. A hit
    // with no button above it yields none, even if a button lies underneath.
    Button* b = hit->GetComponentInParent<Button>();
    return b && b->IsInteractable() ? b : nullptr;
}

void UiSystem::ProcessInput(World& world) {
    const Input& in = world.input;
    const bool touch = in.touchCount > 0;
    const Vec2 p = touch ? in.firstTouch.position : in.mousePosition;
    const bool down = touch ? in.firstTouch.phase == TouchPhase::Began : in.mouseDown;
    const bool up =
        touch ? (in.firstTouch.phase == TouchPhase::Ended || in.firstTouch.phase == TouchPhase::Canceled)
              : in.mouseUp;
    const bool canceled = touch && in.firstTouch.phase == TouchPhase::Canceled;

    if (down) {
        pointerDown_ = true;
        dragged_ = false;
        pressStart_ = lastPointer_ = p;
        pressed_ = ButtonAt(world, p);
        if (Button* b = pressed_.get(); b && b->onPress) b->onPress(*b, true);
        // Tested again because onPress may have changed what is shown.
        GameObject* hit = HitTest(world, p);
        scrolling_ = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
    }
    // Skipped in the frame of the press itself, when the pointer has not moved yet.
    if (pointerDown_ && !down) {
        ScrollRect* sr = scrolling_.get();
        // In pixels: a 320 dpi screen needs more than 19.2, while at 96 dpi the floor of 8
        // applies.
        const float threshold = std::max(8.0f, world.screen.dpi * 0.06f);
        if (sr && !dragged_ && Vec2::Distance(p, pressStart_) > threshold) {
            dragged_ = true;
            sr->BeginDrag();
            // The drag takes over from the press: the button is told it was let go, and forgetting
            // it prevents both a click and a second notice on release.
            if (Button* b = pressed_.get(); b && b->onPress) b->onPress(*b, false);
            pressed_.reset();
        }
        if (sr && dragged_) {
            auto* canvas = sr->gameObject().GetComponentInParent<Canvas>();
            const float scale = canvas ? canvas->scaleFactor : 1.0f;
            // Screen pixels become canvas units: at a scale of 2, 10 pixels move the content by 5.
            // The last pointer position is updated before the threshold is passed too, so the
            // content does not jump by that distance when the drag starts.
            const Vec2 delta = (p - lastPointer_) / scale;
            sr->OnDrag(delta);
            // The floor of a millisecond keeps a zero frame time from dividing by zero.
            const float dt = std::max(1e-3f, world.time.unscaledDeltaTime);
            sr->velocity = delta / dt;
        }
        lastPointer_ = p;
    }
    if (up && pointerDown_) {
        pointerDown_ = false;
        if (Button* b = pressed_.get()) {
            if (b->onPress) b->onPress(*b, false);
            // A click needs the release to be over the same button, still interactable after
            // onPress has run. A canceled touch ends the press without one.
            if (!canceled && !dragged_ && ButtonAt(world, p) == b) b->Click();
        }
        // The velocity was set above in this same call, so the glide starts from the last frame's
        // movement.
        if (ScrollRect* sr = scrolling_.get(); sr && dragged_) sr->EndDrag(sr->velocity);
        pressed_.reset();
        scrolling_.reset();
    }
}

}  // namespace engine
