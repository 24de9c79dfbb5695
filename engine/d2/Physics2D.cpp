#include "engine/d2/Physics2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Collider2D.h"
#include "engine/d2/Rigidbody2D.h"

namespace engine {

void Physics2D::Register(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void Physics2D::Unregister(Collider2D* c) { std::erase(colliders_, c); }
void Physics2D::Register(Rigidbody2D* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void Physics2D::Unregister(Rigidbody2D* b) { std::erase(bodies_, b); }

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (ignore)
        ignored_.insert(Key(&a, &b));
    else
        ignored_.erase(Key(&a, &b));
}

void Physics2D::ForgetIgnores(const Collider2D& c) {
    std::erase_if(ignored_, [&c](const Pair& p) { return p.first == &c || p.second == &c; });
}

bool Physics2D::IsIgnored(const Collider2D& a, const Collider2D& b) const { return ignored_.count(Key(&a, &b)) > 0; }

Collider2D* Physics2D::OverlapPoint(Vec2 point) const {
    for (Collider2D* c : colliders_)
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

void Physics2D::BeginStep(World&) {
    for (Rigidbody2D* b : bodies_) {
        b->previous_ = b->position();
        b->hasPrevious_ = true;
    }
}

namespace {
template <class F>
void Tell(GameObject& target, F&& hook) {
    // Those present now are told; one a hook adds is not. Components are only ever added, so an
    // index stays its component's even when the list grows: no copy of the list is needed.
    const size_t count = target.components().size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Component> c = target.components()[i];  // held while its hook runs
        if (c->IsActiveAndEnabled()) hook(*c);
    }
}
}  // namespace

void Physics2D::Step(World&) {
    for (Rigidbody2D* b : bodies_) {
        Transform& t = b->transform();
        if (b->pendingPosition_) {
            const float z = t.position().z;
            t.SetPosition({b->pendingPosition_->x, b->pendingPosition_->y, z});
            b->pendingPosition_.reset();
        }
        if (b->pendingRotation_) {
            t.SetRotation(*b->pendingRotation_);
            b->pendingRotation_.reset();
        }
    }

    // Room for more contacts at once than a scene of this game has, made with the first step: the
    // first crowded moment of a game would otherwise grow the lists in the middle of play.
    constexpr size_t CONTACT_ROOM = 32;
    for (std::vector<Contact>* list : {&contacts_, &stillContacts_, &left_, &entered_})
        if (list->capacity() < CONTACT_ROOM) list->reserve(CONTACT_ROOM);

    // Leaves: contacts whose colliders went away or stopped overlapping.
    // The list of lasting contacts is kept between steps, so a steady contact allocates nothing.
    std::vector<Contact>& still = stillContacts_;
    still.clear();
    std::vector<Contact>& left = left_;
    left.clear();
    for (Contact& c : contacts_) {
        Collider2D* a = c.a.get();
        Collider2D* b = c.b.get();
        const bool alive = a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
        if (alive && a->Overlaps(*b) && !IsIgnored(*a, *b))
            still.push_back(c);
        else
            left.push_back(c);
    }
    contacts_.swap(still);

    // Enters: new overlapping pairs with at least one trigger.
    std::vector<Contact>& entered = entered_;
    entered.clear();
    // Nothing in this loop registers or drops colliders (the hooks run after it), so it walks the
    // list itself: no copy, no allocation in every fixed step.
    const std::vector<Collider2D*>& cols = colliders_;
    // Each collider's world bounds once per step: a pair whose bounds do not touch cannot
    // overlap, which settles nearly every pair without the exact test.
    bounds_.resize(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) bounds_[i] = cols[i]->Bounds();
    for (size_t i = 0; i < cols.size(); ++i) {
        for (size_t j = i + 1; j < cols.size(); ++j) {
            Collider2D* a = cols[i];
            Collider2D* b = cols[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            const Rect& ra = bounds_[i];
            const Rect& rb = bounds_[j];
            if (ra.x > rb.xMax() || rb.x > ra.xMax() || ra.y > rb.yMax() || rb.y > ra.yMax()) continue;
            if (&a->gameObject() == &b->gameObject() || IsIgnored(*a, *b)) continue;
            const bool known = std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                return (c.a.get() == a && c.b.get() == b) || (c.a.get() == b && c.b.get() == a);
            });
            if (known || !a->Overlaps(*b)) continue;
            contacts_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b)});
            entered.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b)});
        }
    }

    for (auto& [ra, rb] : left) {
        Collider2D* a = ra.get();
        Collider2D* b = rb.get();
        if (a && b) {
            if (a->gameObject().activeInHierarchy()) Tell(a->gameObject(), [&](Component& c) { c.OnTriggerExit2D(*b); });
            if (b->gameObject().activeInHierarchy()) Tell(b->gameObject(), [&](Component& c) { c.OnTriggerExit2D(*a); });
        }
    }
    for (auto& [ra, rb] : entered) {
        Collider2D* a = ra.get();
        Collider2D* b = rb.get();
        if (!a || !b) continue;
        Tell(a->gameObject(), [&](Component& c) { c.OnTriggerEnter2D(*b); });
        Tell(b->gameObject(), [&](Component& c) { c.OnTriggerEnter2D(*a); });
    }
}

}  // namespace engine
