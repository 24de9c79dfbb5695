// Runs the world's routines: starts them, parks them on their waits and resumes them in the
// frame phase each wait belongs to. Never changes its list while walking it: new routines are
// appended and finished ones are swept at the end of the frame.
#pragma once
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

struct Time;
class RoutineScheduler;

enum class RoutineWait { None,
                         NextFrame,
                         FixedStep,
                         EndOfFrame,
                         GameSeconds,
                         RealSeconds,
                         Routine };

struct RoutineState {
    Routine::Handle handle{};
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0;
    long long suspendedFrame = -1;
    long long suspendedFixedStep = -1;
    std::weak_ptr<RoutineState> waitingOn;
    // The routine this one started with `co_await Child()` and waits in: part of this one, so it
    // stops with it. (A routine awaited through its handle runs on its own.)
    std::weak_ptr<RoutineState> nested;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    std::shared_ptr<RoutineState> Start(Component* owner, Routine::Handle h);
    void Stop(const std::shared_ptr<RoutineState>& s);
    void StopAllOwnedBy(const Component* owner);

    // Frame phases.
    void ResumeFixedStep(long long fixedStep);
    void ResumeFrame(long long frame);  // next-frame, game-seconds and real-seconds waits
    void ResumeEndOfFrame(long long frame);
    void Sweep();

    size_t Count() const;
    long long frame() const { return frame_; }
    long long fixedStep() const { return fixedStep_; }
    const Time& time() const { return time_; }
    void SetCounters(long long frame, long long fixedStep) {
        frame_ = frame;
        fixedStep_ = fixedStep;
    }

    // The routine being resumed right now (for the waits to park it), and its scheduler.
    static RoutineState* Current();
    static RoutineScheduler* CurrentScheduler();

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    void ResumeWaitersOf(const RoutineState* target);
    bool Due(const RoutineState& s) const;

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> stopped_;  // StopAllOwnedBy's list, kept between calls
    bool stopping_ = false;
    long long frame_ = 0;
    long long fixedStep_ = 0;
};

}  // namespace engine
