/*
 * Keeps one shared queue of deferred work, run on whichever thread calls Step or Finish. Add fills
 * either end under the lock; both runners draw from the front through Take and call each piece
 * unlocked.
 */
#include "art/AssetBacklog.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

namespace art {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;

    // The next piece of work, taken out of the queue, so that it runs without the lock held and
    // may queue more.
    std::function<void()> Take() {
        std::lock_guard lock(mutex);
        if (work.empty()) return {};
        std::function<void()> next = std::move(work.front());
        work.pop_front();
        return next;
    }
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void AssetBacklog::Add(std::function<void()> work, bool wantedNow) {
    // Take returns an empty function to say the queue is empty, so one stored here would end Step
    // or Finish early.
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (wantedNow)
        q.work.push_front(std::move(work));
    else
        q.work.push_back(std::move(work));
}

size_t AssetBacklog::Step(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    // The clock is checked only between pieces, so a long one overruns `seconds`.
    do {
        std::function<void()> next = TheQueue().Take();
        if (!next) break;
        next();
    } while (Clock::now() < until);
    return Pending();
}

size_t AssetBacklog::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

// Also runs what the pieces themselves queue, stopping once Take finds nothing.
void AssetBacklog::Finish() {
    while (std::function<void()> next = TheQueue().Take()) next();
}

}  // namespace art
