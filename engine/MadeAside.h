// A value made on a thread of its own while the caller goes on with other work: for start-up's
// slow pieces that do not need one another (the player's file opens while the window does).
//
//   engine::MadeAside<Store> store([] { return std::make_unique<Store>(path); });
//   ...                                // the window opens meanwhile
//   std::unique_ptr<Store> s = store.Take();
//
// Take hands the value over: it waits while the thread is making it, and makes it in the caller
// when the thread has not begun yet (a busy machine can start a new thread milliseconds late, and
// waiting for it would then cost more than the work). Either way it is made exactly once. Its wait
// spins, yielding: the work is a millisecond or so, and a caller put to sleep can take longer than
// that to be woken again on a busy machine. Without threads (or with none to spare), or when not
// asked to go beside, it is made at once, in the constructor.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#if !defined(QV_NO_THREADS)
#include <thread>
#endif

#include "engine/BackgroundTask.h"

namespace engine {

template <typename T>
class MadeAside {
public:
    using Maker = std::function<std::unique_ptr<T>()>;

    // `beside` false: made here and now, for a caller that would take it at once anyway.
    explicit MadeAside(Maker make, bool beside = true) : make_(std::move(make)) {
        if (!beside) {
            MakeUnlessClaimed();
            return;
        }
        task_.Start([this] { MakeUnlessClaimed(); });
    }
    MadeAside(const MadeAside&) = delete;
    MadeAside& operator=(const MadeAside&) = delete;

    // The value, once; nullptr on a second call (or when the maker gave none).
    std::unique_ptr<T> Take() {
        MakeUnlessClaimed();  // the thread has not begun: made here instead
#if !defined(QV_NO_THREADS)
        while (!made_.load(std::memory_order_acquire)) std::this_thread::yield();
#endif
        return std::move(value_);
    }

private:
    // Whoever comes first makes the value; the other leaves it alone.
    void MakeUnlessClaimed() {
        bool expected = false;
        if (!claimed_.compare_exchange_strong(expected, true)) return;
        value_ = make_();
        made_.store(true, std::memory_order_release);  // the value is whole from here on
    }

    Maker make_;
    std::atomic<bool> claimed_{false}, made_{false};
    std::unique_ptr<T> value_;
    BackgroundTask task_;  // last: its thread is joined before the value and the maker go
};

}  // namespace engine
