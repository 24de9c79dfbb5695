// Work beside the game: on a thread of its own where the build has threads, at once in the caller
// where it has none. This file is built twice, once as each build has it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/BackgroundTask.h"

namespace {

using engine::BackgroundTask;

TEST(BackgroundTaskTest, TheWorkIsDoneByTheTimeItIsWaitedFor) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    BackgroundTask task;
    const bool beside = task.Start([&] {
        ranOn = std::this_thread::get_id();
        done = true;
    });
    task.Wait();
    EXPECT_TRUE(done);
    EXPECT_EQ(beside, BackgroundTask::THREADS);
    if (BackgroundTask::THREADS) {
        EXPECT_NE(ranOn, caller) << "the work went beside the caller";
    } else {
        EXPECT_EQ(ranOn, caller) << "without threads the work runs in the caller";
    }
}

TEST(BackgroundTaskTest, WithoutThreadsTheWorkIsOverWhenStartReturns) {
    if (BackgroundTask::THREADS) {
        // With threads, Start returns while the work still waits for the caller's word.
        std::atomic<bool> go{false}, done{false};
        BackgroundTask task;
        task.Start([&] {
            while (!go) std::this_thread::yield();
            done = true;
        });
        EXPECT_FALSE(done);
        go = true;
        task.Wait();
        EXPECT_TRUE(done);
        return;
    }
    bool done = false;
    BackgroundTask task;
    EXPECT_FALSE(task.Start([&] { done = true; }));
    EXPECT_TRUE(done);
}

TEST(BackgroundTaskTest, ANewStartAndTheEndOfTheTaskWaitForTheWorkBefore) {
    std::vector<int> order;
    std::atomic<int> running{0};
    const auto step = [&](int n) {
        return [&, n] {
            EXPECT_EQ(running.fetch_add(1), 0) << "two works at once";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            order.push_back(n);
            running.fetch_sub(1);
        };
    };
    {
        BackgroundTask task;
        task.Start(step(1));
        task.Start(step(2));
        task.Start(step(3));
    }  // the end of the task waits for the last
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(BackgroundTaskTest, WaitingWithNothingStartedReturnsAndAnEmptyWorkDoesNothing) {
    BackgroundTask task;
    EXPECT_NO_THROW(task.Wait());
    EXPECT_NO_THROW(task.Start(nullptr));  // on a thread, a throw there would end the program
    EXPECT_NO_THROW(task.Wait());
}

}  // namespace
