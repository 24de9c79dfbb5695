// Routines: timed behaviour written as C++20 coroutines (return type Routine, waits with co_await).
//
//   Routine Blink(Image* img) {               // parameters by value: the frame outlives the call
//       for (int i = 0; i < 3; ++i) {
//           img->color.a = 0; co_await WaitForSeconds(0.25f);
//           img->color.a = 1; co_await WaitForSeconds(0.25f);
//       }
//   }
//   RoutineHandle h = StartCoroutine(Blink(image));   // runs at once up to its first wait
//
// A routine may also `co_await OtherRoutine(...)` (starts it on the same component and waits for
// its end) or `co_await handle` (waits for an already running routine to end or be stopped).
//
// Build the arguments of a routine started with co_await in named locals, never in braces inside
// the co_await: GCC 12 destroys an aggregate braced there twice once the routine has ended (a
// struct of Refs then frees its objects under live references). tests/layers holds the check.
#pragma once
#include <coroutine>
#include <cstddef>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        // Frames come from the block pool: a warm game starts routines without the heap.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    struct Awaiter {
        Handle child;
        std::shared_ptr<RoutineState> started;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<> parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release(), nullptr}; }

private:
    Handle handle_{};
};

// A handle on a started routine. Its boolean test means "still running".
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    explicit operator bool() const;
    void Stop() const;
    const std::weak_ptr<RoutineState>& state() const { return state_; }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> self);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits. Game-time waits follow the time scale (frozen at 0); real-time waits do not.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
