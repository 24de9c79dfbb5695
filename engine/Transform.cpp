/*
 * Turns local position, rotation and scale into world values by following parent links, and edits
 * the tree those links form. Nothing world-space is stored, so changing a parent's local values
 * moves its descendants at the next read. `parent_` also tells which list holds a transform: the
 * parent's `children_`, or the world's `roots_` when it is null. Code that changes the link must
 * therefore update the list too.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * DEG_TO_RAD, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// A loop up to the root, not a call per level: at -O3 (the package's build) the recursive form
// passed every level's point through the stack and stalled on it, and the menu's layout, which
// asks this for each corner of each rectangle, ran three times slower than at -O2.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        // Scale, then rotate, then move: with scale 2, rotation 90 and position (5, 0), the point
        // (1, 0) becomes (2, 0), (0, 2), then (5, 2).
        p = {p.x * t->localScale.x, p.y * t->localScale.y, p.z * t->localScale.z};
        p = Rotate(p, t->localRotation) + t->localPosition;
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Recursion undoes the root's transform first and this one's last, the reverse of
    // TransformPoint. An axis scaled to zero cannot be undone and gives 0.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

// A plain sum, not wrapped: 350 under 20 reads 370.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    // Leaves the transform in neither list; SetParent adds it to the new one straight after.
    auto& list = parent_ ? parent_->children_ : owner_->world().roots_;
    std::erase(list, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;  // a transform with no parent is always a root
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // never under its own child
    // World values are read before relinking, since they are derived through `parent_`.
    const Vec3 pos = position();
    const float rot = rotation();
    const Vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    (newParent ? newParent->children_ : owner_->world().roots_).push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // A zero parent scale keeps the world scale as the local one. Otherwise world scale 2
        // under a parent of 4 becomes 0.5.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    // Comes last because it may run enable and disable hooks, which should see the finished link.
    // A root counts as having an active parent.
    owner_->world().RefreshActive(*owner_, !newParent || newParent->owner_->activeInHierarchy());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name wins, with no backtracking: if only a second "A" holds "B",
        // "A/B" finds nothing.
        for (Transform* c : t->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and yields nullptr.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->world().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_->world().roots_;
    std::erase(list, this);
    // Clamped after the erase, so the index counts the other siblings: A in A, B, C moved to 1
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
