// A weak reference to a scene object or component. Its boolean test means "still exists":
// it turns false once the target has been destroyed (at the end of the frame it was destroyed in).
#pragma once
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object; T must derive from std::enable_shared_from_this (GameObject, Component).
    Ref(T* target) {
        if (!target) return;
        ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
        raw_ = target;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(std::static_pointer_cast<T>(other.weak().lock())), raw_(ptr_.lock().get()) {}

    explicit operator bool() const { return !ptr_.expired(); }
    // The target, or nullptr once it is gone. Valid for the rest of the current frame.
    // Everything runs on the main thread, so "not expired" is enough to hand out the pointer:
    // no lock is taken (game code asks this many times in every fixed step).
    T* get() const { return ptr_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace engine
