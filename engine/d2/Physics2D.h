// The 2D physics of the game: applies kinematic moves each fixed step and reports trigger
// contacts: enter once when two colliders (at least one a trigger) start to overlap, leave once
// when they stop, are told to ignore each other, or one of them is disabled or hidden (to the
// sides still active). A collider destroyed in contact reports no leave: it is gone.
#pragma once
#include <set>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

class Physics2D {
public:
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    // Drops every ignore naming a collider that is going away: a new collider born at its address
    // must not inherit them, and the list must not grow with every ball ever made.
    void ForgetIgnores(const Collider2D& c);
    size_t ignoredPairCount() const { return ignored_.size(); }
    // The first enabled collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vec2 point) const;

    void BeginStep(World& world);  // remembers where bodies were
    void Step(World& world);       // moves bodies, then reports trigger enter and leave

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* b);
    void Unregister(Rigidbody2D* b);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

private:
    using Pair = std::pair<const Collider2D*, const Collider2D*>;
    static Pair Key(const Collider2D* a, const Collider2D* b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    struct Contact {
        Ref<Collider2D> a, b;
    };

    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::set<Pair> ignored_;
    std::vector<Contact> contacts_;
    // Scratch for Step, kept for its capacity: lasting contacts, and the pairs that left and
    // entered in this step.
    std::vector<Contact> stillContacts_, left_, entered_;
    std::vector<Rect> bounds_;  // each collider's world bounds in this step
};

}  // namespace engine
