// Base class of everything that gives a scene object behaviour.
//
// Lifecycle, in the order the engine calls the hooks:
//   Awake        once, when the object is first active in a live world (after the whole scene or
//                resource it came with has been built, so sibling components already exist).
//   OnEnable     right after Awake, and every time the component (or its object) becomes active again.
//   Start        once, before the component's first FixedUpdate or Update.
//   FixedUpdate  every fixed step (0.02 s of game time); none while the time scale is 0.
//   Update       once per frame.          LateUpdate  once per frame, after Update and routines.
//   OnDisable    when the component or its object becomes inactive, and before OnDestroy.
//   OnDestroy    when the object is removed at the end of the frame it was destroyed in.
// Triggers, particle collisions and the app's pause are reported to every active, enabled component.
// Routines started on a component stop when its object is destroyed or deactivated.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The three per-step hooks run only for the component classes that override them, anywhere
    // between Component and the class added: AddComponent<T> reads that from T's type, so an
    // override may call its base class's version (even Component's, which does nothing).
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    // Whether T, or a class between it and Component, declares the hook: `&T::Update` names the
    // nearest declaration, so its class is Component exactly when no one overrides it.
    template <class T>
    void TakeHooksOf() {
        noFixedUpdate_ = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        noUpdate_ = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        noLateUpdate_ = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }

    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;                                             // OnEnable ran and OnDisable has not yet
    bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;  // hook not overridden
    bool inHookList_[3] = {false, false, false};                            // listed for FixedUpdate, Update, LateUpdate
};

}  // namespace engine
