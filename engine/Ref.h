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
        if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(std::static_pointer_cast<T>(other.weak().lock())) {}

    explicit operator bool() const { return !ptr_.expired(); }
    // The target, or nullptr once it is gone. Valid for the rest of the current frame.
    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
