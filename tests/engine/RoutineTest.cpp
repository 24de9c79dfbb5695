// Routines: when they run, what their waits wait for, and when they stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/Probe.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::Routine;
using engine::RoutineHandle;

constexpr double FRAME = 1.0 / 60.0;

// The parameters are taken by value because the coroutine outlives the call that made it;
// references to the caller's temporaries would dangle after the first wait. With frames at 0 it
// never waits.
Routine Steps(std::shared_ptr<Log> log, std::string name, int frames) {
    log->push_back(name + " begin");
    for (int i = 1; i <= frames; ++i) {
        co_await engine::WaitForNextFrame{};
        log->push_back(name + " " + std::to_string(i));
    }
    log->push_back(name + " end");
}

Routine AfterGameSeconds(std::shared_ptr<Log> log, float s) {
    co_await engine::WaitForSeconds(s);
    log->push_back("game");
}

Routine AfterRealSeconds(std::shared_ptr<Log> log, float s) {
    co_await engine::WaitForSecondsRealtime(s);
    log->push_back("real");
}

Routine Parent(std::shared_ptr<Log> log, int childFrames) {
    log->push_back("parent begin");
    co_await Steps(log, "child", childFrames);
    log->push_back("parent end");
}

// Waits for a routine that was started on its own, where Parent starts its child by awaiting it.
Routine WaitFor(std::shared_ptr<Log> log, RoutineHandle other) {
    co_await other;
    log->push_back("waiter end");
}

// This never ends by itself and writes through count after every fixed step, so count must outlive
// the last Tick that can resume it.
Routine CountFixedSteps(int* count) {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        ++*count;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = &world.CreateObject("Holder");
        host = &object->AddComponent<Host>();
        world.Tick(FRAME);  // a frame behind us, as in a running game
    }
    void Frames(int n, double dt = FRAME) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }

    engine::World world;
    // Both pointers refer to things that live in the world. After the frame that destroys the
    // object they must not be used.
    engine::GameObject* object = nullptr;
    Host* host = nullptr;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOnceAFrame) {
    RoutineHandle h = host->StartCoroutine(Steps(log, "r", 2));
    EXPECT_EQ(*log, (Log{"r begin"}));
    EXPECT_TRUE(h);
    Frames(1);
    EXPECT_EQ(*log, (Log{"r begin", "r 1"}));
    Frames(1);
    EXPECT_EQ(*log, (Log{"r begin", "r 1", "r 2", "r end"}));
    EXPECT_FALSE(h);
}

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    host->StartCoroutine(AfterGameSeconds(log, 1.0f));
    host->StartCoroutine(AfterRealSeconds(log, 1.0f));
    world.time.timeScale = 0;
    // 120 frames are two real seconds, enough for the real-time wait, while game time stands still
    // at scale zero.
    Frames(120);
    EXPECT_EQ(*log, (Log{"real"}));

    world.time.timeScale = 1;
    Frames(55);  // 0.92 s of game time: not yet
    EXPECT_EQ(*log, (Log{"real"}));
    // 61 frames make about 1.02 s of game time. The margin on both sides of one second keeps
    // rounding from deciding the result.
    Frames(6);
    EXPECT_EQ(*log, (Log{"real", "game"}));
}

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
    host->StartCoroutine(AfterGameSeconds(log, 1.0f));
    // The scale changes after the wait has begun, so the wait has to count game time as it passes
    // and not fix its end in real time at the start. 31 frames at double speed give about 1.03 s.
    world.time.timeScale = 2;
    Frames(29);  // 0.97 s of game time
    EXPECT_TRUE(log->empty());
    Frames(2);
    EXPECT_EQ(*log, (Log{"game"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    RoutineHandle parent = host->StartCoroutine(Parent(log, 2));
    EXPECT_EQ(*log, (Log{"parent begin", "child begin"}));
    Frames(1);
    EXPECT_EQ(log->back(), "child 1");
    Frames(1);
    // The parent goes on in the same frame its child ends.
    EXPECT_EQ(*log, (Log{"parent begin", "child begin", "child 1", "child 2", "child end", "parent end"}));
    EXPECT_FALSE(parent);
}

TEST_F(RoutineTest, NestedRoutineThatNeverWaitsDoesNotHoldTheParent) {
    // The child ends while it is being started, so no later frame would come to wake the parent.
    // The whole log must be there without a single Tick.
    host->StartCoroutine(Parent(log, 0));
    EXPECT_EQ(*log, (Log{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(RoutineTest, StopByHandleFromOutsideAnyRoutineRunsNoMoreOfIt) {
    RoutineHandle h = host->StartCoroutine(Steps(log, "r", 5));
    Frames(1);
    h.Stop();
    EXPECT_FALSE(h);
    Frames(3);
    EXPECT_EQ(*log, (Log{"r begin", "r 1"}));
}

TEST_F(RoutineTest, StopByHandleFromAComponentUpdate) {
    RoutineHandle h = host->StartCoroutine(Steps(log, "r", 5));
    auto& probe = object->AddComponent<Probe>(std::make_shared<Log>());
    // The update runs before the routine's turn in the frame, so not even "r 1" is logged. It
    // stops the same handle in every frame, which also covers stopping a routine that is already
    // over.
    probe.onUpdate = [&](Probe&) { host->StopCoroutine(h); };
    Frames(3);
    EXPECT_EQ(*log, (Log{"r begin"}));
}

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItIsWaitingIn) {
    RoutineHandle parent = host->StartCoroutine(Parent(log, 5));
    Frames(1);
    parent.Stop();
    Frames(6);
    EXPECT_EQ(*log, (Log{"parent begin", "child begin", "child 1"}));
    // Neither the parent nor the child it was waiting in may stay behind in the scheduler.
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitingOnAHandleEndsWhenThatRoutineEndsOrIsStopped) {
    RoutineHandle slow = host->StartCoroutine(Steps(log, "slow", 10));
    host->StartCoroutine(WaitFor(log, slow));
    Frames(2);
    EXPECT_EQ(log->back(), "slow 2");
    // Stopping the routine must release its waiter just as an ending would; otherwise the waiter
    // would hang on a routine that never finishes.
    slow.Stop();
    Frames(1);
    EXPECT_EQ(log->back(), "waiter end");
}

TEST_F(RoutineTest, RoutinesStopWithTheirObject) {
    RoutineHandle h = host->StartCoroutine(Steps(log, "r", 5));
    // The handle stays valid until the end of the next frame, yet the routine gets no further turn
    // in that frame: the log never reaches "r 1".
    world.Destroy(object);
    EXPECT_TRUE(h);  // the object lives to the end of the frame
    Frames(3);
    EXPECT_FALSE(h);
    EXPECT_EQ(*log, (Log{"r begin"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedAndCannotStartOnIt) {
    RoutineHandle h = host->StartCoroutine(Steps(log, "r", 5));
    // Deactivation stops the routine at once, with no Tick in between, and showing the object
    // again does not bring it back.
    object->SetActive(false);
    EXPECT_FALSE(h);
    // On an inactive object the body does not run even up to its first wait, so "late begin" is
    // missing from the log.
    RoutineHandle late = host->StartCoroutine(Steps(log, "late", 1));
    EXPECT_FALSE(late);
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(*log, (Log{"r begin"}));
}

TEST_F(RoutineTest, StoppingEverythingOfAComponentWakesNoneOfItsWaiters) {
    RoutineHandle target = host->StartCoroutine(Steps(log, "target", 5));
    host->StartCoroutine(WaitFor(log, target));
    // The waiter belongs to the same component and is stopped together with its target. Were it
    // woken by the target's stop, "waiter end" would show up in the log.
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(*log, (Log{"target begin"}));
}

TEST_F(RoutineTest, FixedStepWaitResumesOncePerFixedStep) {
    int count = 0;
    host->StartCoroutine(CountFixedSteps(&count));
    // The frame in SetUp left 0.0167 s unspent, so 0.1167 s are due here: still five steps of 0.02
    // s, with a rest below one step.
    Frames(1, 0.1);  // five fixed steps
    EXPECT_EQ(count, 5);
    world.time.timeScale = 0;
    Frames(10, 0.1);
    EXPECT_EQ(count, 5);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheFrameLateUpdates) {
    auto& probe = object->AddComponent<Probe>(std::make_shared<Log>());
    probe.onLateUpdate = [&](Probe&) { log->push_back("late update"); };
    Frames(1);
    // Drops the late update of the first frame, so that the log holds just the frame in which the
    // routine waits.
    log->clear();
    // The log goes in as a parameter and not as a capture. The lambda object dies at the end of
    // this statement while the suspended coroutine lives on, and captures would be read from the
    // dead object.
    host->StartCoroutine([](std::shared_ptr<Log> l) -> Routine {
        co_await engine::WaitForEndOfFrame{};
        l->push_back("end of frame");
    }(log));
    Frames(1);
    EXPECT_EQ(*log, (Log{"late update", "end of frame"}));
}

}  // namespace
}  // namespace enginetest
