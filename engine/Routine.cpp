/*
 * Runs coroutines cooperatively: Start lists a routine and resumes it at once, and each wait parks
 * it by writing into its state what will wake it. The passes for fixed steps, frames and ends of
 * frames resume those whose wait is met, and finishing a routine wakes the ones waiting on it. Two
 * thread-local stacks tell a wait which routine and scheduler it belongs to, so these waits work
 * only in coroutines run through Resume. Finished entries stay listed until Sweep.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Resumptions can nest (a routine starting another), so the "current" routine is a stack.
thread_local std::vector<RoutineState*> currentStack;
thread_local std::vector<RoutineScheduler*> schedulerStack;

// Needs a routine on the stack: back() of an empty vector is undefined.
RoutineState& Parked() { return *currentStack.back(); }
// The frame and step numbers are noted so that a wait is not met by the same frame or step it
// began in.
void Park(RoutineWait wait, double wakeAt = 0) {
    RoutineState& s = Parked();
    RoutineScheduler& sched = *schedulerStack.back();
    s.wait = wait;
    s.wakeAt = wakeAt;
    s.suspendedFrame = sched.frame();
    s.suspendedFixedStep = sched.fixedStep();
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t bytes) { return blockpool::Allocate(bytes); }
void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept { blockpool::Free(frame, bytes); }

// The old frame is destroyed first and the source emptied, so each frame keeps a single owner.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Awaiter::await_suspend(std::coroutine_handle<>) {
    RoutineState& parent = Parked();
    RoutineScheduler& sched = *schedulerStack.back();
    // The child runs to its first wait inside this call, on top of the parent on both stacks.
    started = sched.Start(parent.owner, child);
    if (started->done) return false;  // ran to its end without waiting: go straight on
    // The child has been popped by now, so the top of the stack is the parent again.
    Park(RoutineWait::Routine);
    parent.waitingOn = started;
    // waitingOn decides what wakes the parent; nested makes Stop take the child down with it.
    // Waiting on a RoutineHandle sets only the first, so stopping that waiter leaves its target
    // running.
    parent.nested = started;
    return true;
}

RoutineHandle::operator bool() const {
    auto s = state_.lock();
    return s && !s->done;
}

void RoutineHandle::Stop() const {
    auto s = state_.lock();
    if (s && s->scheduler) s->scheduler->Stop(s);
}

// A target that has ended or been swept needs no wait: the caller goes straight on.
bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->done;
}

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<>) {
    Park(RoutineWait::Routine);
    Parked().waitingOn = target;
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<>) const { Park(RoutineWait::NextFrame); }
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<>) const { Park(RoutineWait::FixedStep); }
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<>) const { Park(RoutineWait::EndOfFrame); }
// Stored as a moment, not a countdown: 0.25 s begun at 12.0 is due from 12.25. Even 0 seconds
// waits for a later frame, as Due checks the frame too.
void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
    Park(RoutineWait::GameSeconds, schedulerStack.back()->time().time + seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
    Park(RoutineWait::RealSeconds, schedulerStack.back()->time().unscaledTime + seconds);
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    // Finish empties the handle, so only frames not yet destroyed are left here.
    for (auto& s : routines_)
        if (s->handle) s->handle.destroy();
}

RoutineState* RoutineScheduler::Current() { return currentStack.empty() ? nullptr : currentStack.back(); }

RoutineScheduler* RoutineScheduler::CurrentScheduler() {
    return schedulerStack.empty() ? nullptr : schedulerStack.back();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine::Handle h) {
    auto s = std::allocate_shared<RoutineState>(blockpool::Allocator<RoutineState>{});
    s->scheduler = this;
    s->handle = h;
    s->owner = owner;
    // An empty routine gives a state already done, which is not listed.
    if (!h) {
        s->done = true;
        return s;
    }
    // Listed before its first run, so that StopAllOwnedBy can find it during that run.
    routines_.push_back(s);
    Resume(s);
    return s;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->handle) return;
    if (s->stopRequested) {  // stopped while parked: it must not run another line
        Finish(*s);
        return;
    }
    // An object destroyed this frame runs no more of its behaviour; its routines stop with it.
    if (s->owner && s->owner->gameObject().destroyPending()) return;
    s->wait = RoutineWait::None;
    s->waitingOn.reset();
    s->nested.reset();
    currentStack.push_back(s.get());
    schedulerStack.push_back(this);
    s->running = true;
    // A destructor does the popping because an exception in a routine is rethrown out of resume(),
    // and the stacks must still match.
    struct Pop {
        RoutineState* s;
        ~Pop() {
            s->running = false;
            currentStack.pop_back();
            schedulerStack.pop_back();
        }
    };
    {
        Pop pop{s.get()};
        s->handle.resume();
    }
    // Done only after the pop: a coroutine's frame may be destroyed only while it is suspended.
    if (s->handle.done() || s->stopRequested) Finish(*s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.done) return;
    // Set before the frame goes, so a second call from a destructor in it or from a woken waiter
    // returns at once.
    s.done = true;
    if (s.handle) s.handle.destroy();
    s.handle = {};
    ResumeWaitersOf(&s);
}

void RoutineScheduler::ResumeWaitersOf(const RoutineState* target) {
    // By index, with a copied pointer and a count fixed beforehand: a resumed routine may start
    // others, and that push_back can move the vector's storage. The passes below do the same.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        auto s = routines_[i];
        if (s->done || s->wait != RoutineWait::Routine) continue;
        auto t = s->waitingOn.lock();
        if (t.get() == target) Resume(s);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopRequested = true;
    // Taken before Finish frees the frame that holds it; stopped after, so it cannot wake this one.
    const std::shared_ptr<RoutineState> nested = s->nested.lock();
    if (!s->running) Finish(*s);  // one on the stack right now is finished when it next suspends
    if (nested) Stop(nested);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // Most objects switched off have no routine: they allocate nothing.
    if (std::none_of(routines_.begin(), routines_.end(), [owner](auto& s) { return s->owner == owner && !s->done; }))
        return;
    // Mark them all first: finishing one wakes its waiters, and those of the same owner must not run.
    // The list is kept between calls (a stop that wakes code stopping others takes a fresh one).
    std::vector<std::shared_ptr<RoutineState>> fresh;
    std::vector<std::shared_ptr<RoutineState>>& owned = stopping_ ? fresh : stopped_;
    const bool outer = !stopping_;
    stopping_ = true;
    owned.clear();
    for (auto& s : routines_)
        if (s->owner == owner && !s->done) owned.push_back(s);
    for (auto& s : owned) s->stopRequested = true;
    // Stop ignores those already done, such as a child that went with its parent earlier in this
    // loop.
    for (size_t i = 0; i < owned.size(); ++i) Stop(owned[i]);
    owned.clear();
    if (outer) stopping_ = false;
}

// Fixed-step and end-of-frame waits are never due here; their own passes resume them.
bool RoutineScheduler::Due(const RoutineState& s) const {
    switch (s.wait) {
        case RoutineWait::NextFrame: return s.suspendedFrame < frame_;
        case RoutineWait::GameSeconds: return s.suspendedFrame < frame_ && time_.time >= s.wakeAt;
        case RoutineWait::RealSeconds: return s.suspendedFrame < frame_ && time_.unscaledTime >= s.wakeAt;
        case RoutineWait::Routine: {
            auto t = s.waitingOn.lock();
            return !t || t->done;
        }
        default: return false;
    }
}

void RoutineScheduler::ResumeFixedStep(long long fixedStep) {
    fixedStep_ = fixedStep;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        auto s = routines_[i];
        // A routine that waits again during step 7 records 7, so it next runs in step 8.
        if (!s->done && s->wait == RoutineWait::FixedStep && s->suspendedFixedStep < fixedStep) Resume(s);
    }
}

void RoutineScheduler::ResumeFrame(long long frame) {
    // Set before the loop, so a routine parking in this pass records the new number and is not due
    // again until a later frame.
    frame_ = frame;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        auto s = routines_[i];
        if (!s->done && Due(*s)) Resume(s);
    }
}

void RoutineScheduler::ResumeEndOfFrame(long long frame) {
    frame_ = frame;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        auto s = routines_[i];
        // No frame check: a wait begun earlier in this same frame ends here.
        if (!s->done && s->wait == RoutineWait::EndOfFrame) Resume(s);
    }
}

// Must not run inside a pass, since erasing shifts the entries the loops index.
void RoutineScheduler::Sweep() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; });
}

}  // namespace engine
