/*
 * Simulates particles on the CPU: each Update advances one step that emits, moves, collides and
 * then removes particles. Play and Stop only switch state and, by default, reach every system
 * below the object; the emission clock, burst index and fractional carry they leave behind drive
 * the next step. Automatic and manual emission share one capacity check and one particle factory.
 * Collisions are gathered during the step and reported last, when the particle list is no longer
 * being walked.
 */
#include "engine/d2/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Collider2D.h"
#include "engine/d2/Physics2D.h"

namespace engine {

void ParticleSystem::Awake() {
    // Without children, because each system below decides by its own playOnAwake.
    if (playOnAwake) Play(false);
}

namespace {
// Every particle system on the object and under it, inactive ones too, without gathering them in
// a list first: an event box shown or taken in play allocates nothing.
template <class F>
void VisitAll(GameObject& object, F& f) {
    for (const auto& c : object.components())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) f(*p);
    for (Transform* child : object.transform.children()) VisitAll(child->gameObject(), f);
}
}  // namespace

// Without children, only this component is visited; with them, other particle systems on the same
// object are included too.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    VisitAll(gameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A system that is still emitting is left alone, so repeated calls do not restart its
        // bursts. One that was stopped starts again from zero and keeps its living particles.
        if (p.playing_ && p.emitting_) return;
        p.playing_ = p.emitting_ = true;
        p.elapsed_ = 0;
        p.emitCarry_ = 0;
        p.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.emitting_ = false;
        if (clear) p.particles_.clear();
        // With particles left, the system counts as playing until Simulate removes the last one.
        if (p.particles_.empty()) p.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::SetBurstCount(int index, int count) {
    // A negative index is ignored and a negative count becomes 0. Entries added to reach the index
    // have time 0.
    if (index < 0) return;
    if (static_cast<size_t>(index) >= bursts.size()) bursts.resize(index + 1);
    bursts[index].count = std::max(0, count);
}

int ParticleSystem::GetBurstCount(int index) const {
    return index >= 0 && static_cast<size_t>(index) < bursts.size() ? bursts[index].count : 0;
}

// Room for one more particle. The first particle makes the buffer whole (maxParticles), so no
// later frame allocates for a system however its bursts come.
bool ParticleSystem::Room() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return false;
    if (particles_.capacity() < static_cast<size_t>(maxParticles)) particles_.reserve(static_cast<size_t>(maxParticles));
    return true;
}

void ParticleSystem::EmitAt(Vec2 position, Vec2 velocity) {
    if (!Room()) return;
    // The start settings are drawn in full, then position and velocity are replaced; size, life,
    // colour and rotation stay.
    Particle p = NewParticle();
    p.position = position;
    p.velocity = velocity;
    particles_.push_back(p);
    playing_ = true;  // a system that was stopped still moves what it was given
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    // Age runs from 0 at birth to 1 at death. With startLife 2, life 0.5 and endSizeFactor 0, age
    // is 0.75 and a quarter of the size remains.
    const float age = p.startLife > 0 ? mathf::Clamp01(1 - p.life / p.startLife) : 1;
    return p.size * mathf::LerpUnclamped(1, endSizeFactor, age);
}

void ParticleSystem::Spawn() {
    if (!Room()) return;
    particles_.push_back(NewParticle());
}

Particle ParticleSystem::NewParticle() {
    // The order of the draws below is part of a seeded run's result: moving or adding one changes
    // the particles that follow.
    Random& rng = random ? *random : world().random;
    Particle p;
    const Vec2 origin = transform().position().xy();
    const float angle = direction + rng.Range(-arcDegrees / 2, arcDegrees / 2);
    const Vec2 dir = Vec2::FromAngle(angle);
    // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    p.position = origin + dir * (shapeRadius * std::sqrt(rng.Value()));
    p.velocity = dir * rng.Range(startSpeedMin, startSpeedMax);
    p.startLife = p.life = std::max(0.01f, rng.Range(startLifetimeMin, startLifetimeMax));
    p.size = rng.Range(startSizeMin, startSizeMax);
    p.color = Color::Lerp(startColor, startColorAlt, rng.Value());
    p.rotation = randomRotation ? rng.Range(0.0f, 360.0f) : 0.0f;
    return p;
}

void ParticleSystem::Update() { Simulate(world().time.deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 && particles_.empty()) return;
    if (playing_ && emitting_) {
        elapsed_ += dt;
        // Stops at the first burst not yet due, so bursts must be sorted by time. A long step
        // fires several.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_; ++nextBurst_)
            Emit(bursts[nextBurst_].count);
        emitCarry_ += rateOverTime * dt;
        // Whole particles are emitted and the fraction carried over: at 10 per second and steps of
        // 0.04, the carry goes 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2.
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        if (elapsed_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so loops do not drift: 1.02 with duration 1 becomes 0.02.
                // The lower bound avoids a remainder by zero.
                elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    // Clamped at 0 so that strong damping or a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - damping * dt);
    for (Particle& p : particles_) {
        p.life -= dt;
        p.velocity.y -= gravity * dt;
        if (attraction != 0) {
            const Vec2 towards = attractor - p.position;
            const float distance = towards.Length();
            // Dividing by distance makes the pull equally strong everywhere; a particle on the
            // attractor is skipped, as it has no direction.
            if (distance > 1e-5f) p.velocity += towards * (attraction * dt / distance);
        }
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    std::vector<Ref<GameObject>> hits;
    if (collision) {
        // Read in place: nothing in this loop adds or drops colliders (hits are reported after it).
        const std::vector<Collider2D*>& cols = world().physics().colliders();
        const GameObject* only = collideOnly.get();
        for (Particle& p : particles_) {
            if (p.life <= 0) continue;
            for (Collider2D* c : cols) {
                if (&c->gameObject() == &gameObject() || (only && &c->gameObject() != only)) continue;
                if (!c->OverlapPoint(p.position)) continue;
                // The first collider hit ends the particle, so it is reported once, while an
                // object struck by three particles gets three reports.
                p.life = 0;
                hits.emplace_back(&c->gameObject());
                break;
            }
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    if (!emitting_ && particles_.empty()) playing_ = false;
    ReportCollisions(hits);
}

void ParticleSystem::ReportCollisions(const std::vector<Ref<GameObject>>& hits) {
    // After the simulation: a handler may emit, stop or clear this system, or hide either object.
    Ref<GameObject> self(&gameObject());
    for (const Ref<GameObject>& hit : hits) {
        // Checked for each hit, since a handler of an earlier one may have invalidated either
        // reference.
        if (!self || !hit) continue;
        auto mine = self->components(), theirs = hit->components();  // copies: handlers may add
        for (auto& comp : mine)
            if (comp->IsActiveAndEnabled()) comp->OnParticleCollision(*hit);
        for (auto& comp : theirs)
            if (comp->IsActiveAndEnabled() && self) comp->OnParticleCollision(*self);
    }
}

}  // namespace engine
