// A particle system simulated by the engine: emits from a point or circle, over time and in
// bursts, moves particles with gravity and fades/shrinks them over their life. With collision on,
// particles that touch a collider report it (OnParticleCollision on both objects) and die.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {

struct Particle {
    Vec2 position;   // world units (world simulation space)
    Vec2 velocity;   // units per second
    float life = 0;  // seconds left
    float startLife = 1;
    float size = 0.1f;
    float rotation = 0;
    Color color = Color::White();
};

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 10;
};

class ParticleSystem : public Component {
public:
    // Main settings.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    float startSizeMin = 0.1f, startSizeMax = 0.1f;
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle picks between the two
    float gravity = 0;                     // units per second squared, downwards
    int maxParticles = 500;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: a circle of this radius (0 = a point), emitting within `arcDegrees` around `direction`.
    float shapeRadius = 0;
    float direction = 90;
    float arcDegrees = 360;
    // Over the lifetime.
    float endSizeFactor = 1;
    float endAlpha = 0;
    float damping = 0;  // fraction of speed lost per second
    // A force field: particles accelerate towards `attractor` (a world point) at `attraction`
    // units per second squared.
    Vec2 attractor;
    float attraction = 0;
    // Collision with colliders (triggers included); with `collideOnly` set, only with its colliders.
    bool collision = false;
    Ref<GameObject> collideOnly;
    // Look.
    SpritePtr sprite;
    int sortingOrder = 0;
    bool additive = true;
    bool randomRotation = true;  // off: every particle stands upright (streaks, boxes)
    // The generator its particles draw from; none: the world's. A look that must not shift the
    // game's own random draws (a seeded run plays the same with or without it) brings its own.
    Random* random = nullptr;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // One particle with the start settings, but at this world point and with this velocity.
    void EmitAt(Vec2 position, Vec2 velocity);
    // A particle's size now: its start size eased towards the end size over its life.
    float CurrentSize(const Particle& p) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetBurstCount(int index, int count);
    int GetBurstCount(int index) const;

    void Awake() override;
    void Update() override;

private:
    void Simulate(float dt);
    void ReportCollisions(const std::vector<Ref<GameObject>>& hits);
    void Spawn();
    Particle NewParticle();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    bool Room();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
