// The visible waits: the 3, 2, 1 countdown, the offers whose picture pulses while a ring empties,
// stopping a wait before its end, and the pulsing component.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/PresentationWorld.h"
#include "game/core/Pulse.h"
#include "game/core/Task.h"

namespace {

// Runs the timed waits of `w.pulses` frame by frame and compares what the screen shows with the
// world's clock. A test starts a wait with `Act()` as its ending action, lets frames pass, then
// reads the labels, pictures and rings together with `actions` and `actedAt`. The count tells an
// action that ran once from one that ran twice or not at all, and the time tells whether it came
// at the right moment. Several tests change `timeScale` to find out which clock a wait follows.
class CountdownTest : public ::testing::Test {
protected:
    // Runs frames for `seconds` and notes every change of the countdown label with its game time.
    struct Shown {
        // Empty while the layer or the label is hidden, whatever text the label still holds.
        std::string text;
        double at;
    };
    // Samples before running each frame, so the first entry is the state at the call itself. The
    // 0.5 rounds to the nearest frame: 3.5 seconds give 210 frames at 60 a second. Hiding the
    // label counts as a change too and adds an entry with empty text.
    std::vector<Shown> Watch(double seconds) {
        std::vector<Shown> seen;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            const bool visible = w.countdownCanvas->activeInHierarchy() && w.countdownLabel->gameObject().activeInHierarchy();
            const std::string now = visible ? w.countdownLabel->text : "";
            if (seen.empty() || seen.back().text != now) seen.push_back({now, w.world.time.time});
            w.Frames(1);
        }
        return seen;
    }

    PresentationWorld w;
    int actions = 0;
    double actedAt = -1;
    // The action writes into this fixture through `this`, so it must not run after the test has
    // ended. `actedAt` stays -1 until it runs.
    game::PulseManager::Action Act() {
        return [this] {
            ++actions;
            actedAt = w.world.time.time;
        };
    }
};

TEST_F(CountdownTest, CountsThreeTwoOneASecondApartThenActsAndHidesTheLayer) {
    EXPECT_FALSE(w.countdownCanvas->activeSelf()) << "Init hides the layer";
    const double start = w.world.time.time;
    w.pulses->Countdown(3, nullptr, Act());
    const std::vector<Shown> seen = Watch(3.5);

    // Three digits and the hidden state after them; a flicker between two digits would add entries
    // and fail here, before the indexing below.
    ASSERT_EQ(seen.size(), 4u);
    const char* digits[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].text, digits[i]);
        // Digit number i is due i seconds after the start, so "1" is due at 2 seconds; 0.05 allows
        // three frames of delay.
        EXPECT_NEAR(seen[i].at - start, i, 0.05) << digits[i];
    }
    EXPECT_EQ(seen[3].text, "") << "the layer is hidden at the end";
    EXPECT_EQ(actions, 1);
    EXPECT_NEAR(actedAt - start, 3, 0.05);
    EXPECT_EQ(w.Effects("countdown"), 3) << "one tick sound a number";
}

TEST_F(CountdownTest, StandsStillWhileTheGameClockDoes) {
    w.pulses->Countdown(3, nullptr, Act());
    // Frozen after the countdown has begun, so the five seconds of frames that follow must not
    // advance it.
    w.world.time.timeScale = 0;
    w.Seconds(5);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(w.countdownLabel->text, "3");
    w.world.time.timeScale = 1;
    w.Seconds(3.2);
    EXPECT_EQ(actions, 1);
}

TEST_F(CountdownTest, AnUnansweredOfferActsAfterItsTimeWhileThePicturePulses) {
    engine::Image& heart = w.ImageObject("HeartImage");
    engine::Image& ring = w.ImageObject("Ring");
    // Switched off first, so that finding it active below proves that `Pulse` turned it on.
    ring.gameObject().SetActive(false);
    w.pulses->Pulse(&heart, &ring, 5, Act());
    EXPECT_TRUE(ring.gameObject().activeSelf());

    float faintest = 1, lowestFill = 1;
    // 240 frames are four of the five seconds, which leaves the offer open and the ring at 1 - 4/5
    // = 0.2.
    for (int i = 0; i < 60 * 4; ++i) {
        w.Frames(1);
        faintest = std::min(faintest, heart.color.a);
        lowestFill = std::min(lowestFill, ring.fillAmount);
    }
    EXPECT_EQ(actions, 0) << "not before its five seconds";
    EXPECT_NEAR(faintest, 0.5f, 0.02f) << "the heart fades to half and back";
    EXPECT_NEAR(lowestFill, 1 - 4.0f / 5, 0.02f) << "the ring empties with the time";
    w.Seconds(1.1);
    EXPECT_EQ(actions, 1);
    // Compared with 5 and not with a noted start, which relies on the offer being made when the
    // world's clock is near zero.
    EXPECT_NEAR(actedAt, 5, 0.1);
    EXPECT_EQ(ring.fillAmount, 0);
}

TEST_F(CountdownTest, StoppingAnOfferRunsNothingAndHidesTheLayer) {
    engine::Image& heart = w.ImageObject("HeartImage");
    engine::Image& ring = w.ImageObject("Ring");
    // Shown by hand, so the check after `Stop` sees the layer really being hidden and not merely
    // left as it was.
    w.countdownCanvas->SetActive(true);
    std::shared_ptr<game::Task> task = w.pulses->Pulse(&heart, &ring, 5, Act());
    ASSERT_EQ(task->routines.size(), 2u);
    w.Seconds(2);
    task->Stop();
    EXPECT_FALSE(w.countdownCanvas->activeSelf());
    for (const auto& routine : task->routines) EXPECT_FALSE(routine);
    // With the two seconds before the stop this makes seven, well past the moment the offer would
    // have acted.
    w.Seconds(5);
    EXPECT_EQ(actions, 0);
}

TEST_F(CountdownTest, TheRingEmptiesOnRealTimeWhileTheGameIsFrozen) {
    engine::Image& heart = w.ImageObject("WatcherImage");
    engine::Image& ring = w.ImageObject("Ring");
    // With the game clock at a standstill, the action can come within 3.2 seconds only if the wait
    // does not count in game time, unlike the 3, 2, 1 countdown.
    w.world.time.timeScale = 0;
    w.pulses->Pulse(&heart, &ring, 3, Act());
    w.Seconds(3.2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ring.fillAmount, 0);
}

TEST_F(CountdownTest, TheNumberVariantCountsOnItsOwnLabel) {
    engine::Image& picture = w.ImageObject("Picture");
    engine::Text& label = w.Ui("OwnLabel", *w.canvas).AddComponent<engine::Text>();
    std::shared_ptr<game::Task> task = w.pulses->Pulse(&picture, &label, 2, Act());
    EXPECT_EQ(label.text, "2");
    EXPECT_EQ(task->countdown, 1) << "the next number to show";
    w.Seconds(1.05);
    EXPECT_EQ(label.text, "1");
    // The two waits add up to 2.1 seconds, just past the end of the two-second offer.
    w.Seconds(1.05);
    EXPECT_EQ(actions, 1);
}

TEST(PulseComponent, StopLeavesItOpaqueAndItDoesNotStartAgain) {
    PresentationWorld w;
    engine::GameObject& plus = w.Ui("MainMenuPlusButton", *w.canvas);
    engine::Image& image = plus.AddComponent<engine::Image>();
    game::Pulse& pulse = plus.AddComponent<game::Pulse>();
    w.Seconds(0.5);
    EXPECT_LT(image.color.a, 0.9f) << "it pulses while enabled";
    pulse.Stop();
    EXPECT_EQ(image.color.a, 1);
    // Switching the object off and on again is what could restart a component that pulses while
    // enabled.
    plus.SetActive(false);
    plus.SetActive(true);
    w.Seconds(1);
    EXPECT_EQ(image.color.a, 1) << "a stopped pulse stays stopped";
}

}  // namespace
