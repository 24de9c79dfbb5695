// A value made beside the caller: handed over whole, made exactly once whoever makes it, and
// never lost or made twice when the caller asks early. This file is built twice, with and without
// threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/MadeAside.h"

namespace {

using engine::BackgroundTask;
using engine::MadeAside;

// Counts how often it is made and gone, and says on which thread it was made.
struct Made {
    static inline std::atomic<int> alive{0};
    explicit Made(std::string t) : text(std::move(t)), on(std::this_thread::get_id()) { ++alive; }
    ~Made() { --alive; }
    std::string text;
    std::thread::id on;
};

TEST(MadeAsideTest, TakeHandsOverTheValueMadeOnceAndThenNothing) {
    std::atomic<int> makes{0};
    MadeAside<Made> aside([&] {
        ++makes;
        return std::make_unique<Made>("the player's file");
    });
    std::unique_ptr<Made> value = aside.Take();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, "the player's file");
    EXPECT_EQ(aside.Take(), nullptr) << "a second Take has nothing left to give";
    EXPECT_EQ(makes, 1);
}

TEST(MadeAsideTest, ATakeWhileTheThreadMakesItWaitsForThatValue) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> started{false};
    std::atomic<int> makes{0};
    MadeAside<Made> aside([&] {
        ++makes;
        started = true;
        // Long enough that Take comes while this one is being made.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return std::make_unique<Made>("slow");
    });
    if (BackgroundTask::THREADS)
        while (!started) std::this_thread::yield();
    std::unique_ptr<Made> value = aside.Take();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, "slow") << "Take returned before the value was whole";
    EXPECT_EQ(makes, 1);
    if (BackgroundTask::THREADS) {
        EXPECT_NE(value->on, caller) << "the thread had begun, so the thread made it";
    } else {
        EXPECT_EQ(value->on, caller) << "without threads it is made in the caller";
    }
}

// A caller that asks at once races the thread's start: whichever wins makes it, the other never.
TEST(MadeAsideTest, ACallerAskingAtOnceGetsOneValueWhoeverMadeIt) {
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> makes{0};
        MadeAside<Made> aside([&] {
            ++makes;
            return std::make_unique<Made>(std::to_string(round));
        });
        std::unique_ptr<Made> value = aside.Take();
        ASSERT_NE(value, nullptr) << "round " << round;
        EXPECT_EQ(value->text, std::to_string(round));
        ASSERT_EQ(makes, 1) << "round " << round;
    }
}

TEST(MadeAsideTest, NotAskedToGoBesideItIsMadeAtOnceInTheCaller) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> makes{0};
    MadeAside<Made> aside(
        [&] {
            ++makes;
            return std::make_unique<Made>("now");
        },
        false);
    EXPECT_EQ(makes, 1) << "made before the constructor returned";
    std::unique_ptr<Made> value = aside.Take();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->on, caller);
    EXPECT_EQ(makes, 1);
}

TEST(MadeAsideTest, OneNeverTakenIsStillMadeAndLetGoAtTheEnd) {
    const int before = Made::alive;
    {
        MadeAside<Made> aside([] { return std::make_unique<Made>("unused"); });
    }
    EXPECT_EQ(Made::alive, before) << "the value made beside was not let go";
}

TEST(MadeAsideTest, AMakerThatGivesNothingGivesNothingToTake) {
    MadeAside<Made> aside([] { return std::unique_ptr<Made>(); });
    EXPECT_EQ(aside.Take(), nullptr);
}

}  // namespace
