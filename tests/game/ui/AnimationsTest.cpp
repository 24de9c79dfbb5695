// The interface's small animations: phases of grow-and-shrink and alpha pulses, the button press,
// the floating message and the black fade.
#include <gtest/gtest.h>

#include "tests/game/PresentationWorld.h"
#include "game/core/Managers.h"
#include "game/ui/Animations.h"
#include "game/ui/ImageFade.h"

namespace {

using game::Animations;

// Each test starts one animation, steps the world by frames or seconds, and reads the scale,
// alpha, text or canvas state it leaves behind. Pulses, growth and the button press are routines
// handed to Start, while the message and the fade are driven through their own components. The two
// counters stand in for the completion and sound callbacks, so a test can tell when and how often
// each one ran. Several checks stop just short of an end and then step just past it.
class AnimationsTest : public ::testing::Test {
protected:
    // The routine runs on the sound component, not on the animated object, so hiding the target
    // does not stop its host; the animation must notice that itself.
    engine::RoutineHandle Start(engine::Routine r) { return w.sound->StartCoroutine(std::move(r)); }
    // The counter is captured by reference and must outlive the routine, which is why the tests
    // pass fixture members.
    std::function<void()> Count(int& n) {
        return [&n] { ++n; };
    }

    PresentationWorld w;
    int calls = 0, sounds = 0;
};

TEST_F(AnimationsTest, PulseFadesAndComesBackThreeTimesInThreeSecondsWithASoundEach) {
    engine::Image& image = w.ImageObject("Background");
    float faintest = 1;
    Start(Animations::Pulse(&image, 1, 0.3f, 0.5f, 3, Count(calls), Count(sounds)));
    // Six phases of 0.5 s take 180 frames. The loop stops at 177, before the callback, and the 6
    // frames after it cross the end.
    for (int i = 0; i < 60 * 3 - 3; ++i) {
        w.Frames(1);
        faintest = std::min(faintest, image.color.a);
    }
    EXPECT_EQ(calls, 0);
    w.Frames(6);
    EXPECT_EQ(calls, 1) << "called back after the sixth half-second phase";
    EXPECT_EQ(sounds, 3) << "one sound at each of the three faint points";
    EXPECT_NEAR(faintest, 0.3f, 1e-4);
    EXPECT_NEAR(image.color.a, 1, 1e-4);
}

TEST_F(AnimationsTest, AnEndlessPulseEndsOnlyWhenItsGraphicGoesAndNeverCallsBack) {
    engine::Image& image = w.ImageObject("Plus");
    engine::RoutineHandle pulse = Start(Animations::Pulse(&image, 1, 0.3f, 0.75f, -1, Count(calls), {}));
    // Ten seconds cover 13 whole phases of 0.75 s, so a count of -1 taken as a finite number of
    // pulses would have ended by now.
    w.Seconds(10);
    EXPECT_TRUE(pulse);
    image.gameObject().SetActive(false);
    w.Frames(2);
    EXPECT_FALSE(pulse);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimationsTest, GrowAndShrinkRunsSixPhasesAndEndsWithoutItsCallbackWhenHidden) {
    engine::GameObject& button = w.Ui("WheelButton", *w.canvas);
    float biggest = 1;
    Start(Animations::GrowAndShrink(&button, 1, 1.25f, 0.5f, 3, Count(calls), Count(sounds)));
    for (int i = 0; i < 60 * 3 + 3; ++i) {
        w.Frames(1);
        biggest = std::max(biggest, button.transform.localScale.x);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sounds, 3);
    EXPECT_NEAR(biggest, 1.25f, 1e-4);
    EXPECT_NEAR(button.transform.localScale.x, 1, 1e-4);

    calls = 0;
    Start(Animations::GrowAndShrink(&button, 1, 1.25f, 0.5f, 3, Count(calls), {}));
    // 0.7 s is inside the second phase. With the 3 s after the hiding, the whole animation would
    // have finished, so a zero count proves the callback was dropped.
    w.Seconds(0.7);
    button.SetActive(false);
    w.Seconds(3);
    EXPECT_EQ(calls, 0) << "a hidden target ends the animation without its completion";
}

TEST_F(AnimationsTest, ButtonPressEasesTheScaleInATenthOfASecond) {
    engine::GameObject& button = w.Ui("PlayButton", *w.canvas);
    Start(Animations::ButtonAnimation(&button, 0.8f));
    w.Frames(3);  // a frame of 1/60 s runs no fixed step or one
    // Three frames are 0.05 s, half the press, so the scale must lie strictly between its two
    // ends.
    EXPECT_GT(button.transform.localScale.x, 0.8f);
    EXPECT_LT(button.transform.localScale.x, 1.0f);
    w.Seconds(0.2);
    EXPECT_NEAR(button.transform.localScale.x, 0.8f, 1e-5);
    EXPECT_NEAR(button.transform.localScale.y, 0.8f, 1e-5);
}

TEST_F(AnimationsTest, ANewMessageTakesTheTextOverAndRisesFromItsNewParent) {
    game::AnimatedTextPlayer& atp = *w.central->GetComponent<game::AnimatedTextPlayer>();
    engine::GameObject& first = w.Ui("ScoreText", *w.canvas);
    engine::GameObject& second = w.Ui("ShareButton", *w.canvas);
    atp.Play("+1", &first, 20, engine::Color::White());
    engine::GameObject* message = atp.atpObject.get();
    ASSERT_NE(message, nullptr);
    w.Seconds(0.3);
    auto* rect = message->GetComponent<engine::RectTransform>();
    EXPECT_GT(rect->anchoredPosition.y, 0) << "it rises";

    atp.Play("Copied to clipboard!", &second, 8, engine::Color::White());
    // The rect taken from the first message stays valid below only because the same object is
    // reused.
    EXPECT_EQ(atp.atpObject.get(), message) << "one message object, reused";
    EXPECT_EQ(message->transform.parent(), &second.transform);
    EXPECT_EQ(message->GetComponent<engine::Text>()->text, "Copied to clipboard!");
    EXPECT_EQ(message->GetComponent<engine::Text>()->fontSize, 8 * 15);
    EXPECT_EQ(rect->anchoredPosition.y, 0) << "the rise starts again";
    w.Seconds(1);
    EXPECT_NEAR(rect->anchoredPosition.y, 80, 1e-3) << "40 steps of 2";
    EXPECT_FALSE(message->activeSelf()) << "then it goes";
}

TEST_F(AnimationsTest, AFadeDuringAFadeStartsAgainFromBlackAndHidesTheCanvasAfterASecond) {
    engine::GameObject& fadeCanvas = w.Ui("FadeCanvas", *w.canvas);
    engine::GameObject& overlay = w.Ui("FadeImage", fadeCanvas);
    engine::Image& image = overlay.AddComponent<engine::Image>();
    game::ImageFade& fade = overlay.AddComponent<game::ImageFade>();
    game::Controller()->fadeCanvas = &fadeCanvas;
    fade.Init();
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_EQ(image.color.a, 0);

    fade.Fade();
    EXPECT_TRUE(image.IsEnabled());
    w.Seconds(0.6);
    EXPECT_NEAR(image.color.a, 0.4f, 0.05f);
    fade.Fade();
    EXPECT_EQ(image.color.a, 1) << "black again at once";
    // This is 1.5 s after the first fade began. Had that one kept running, it would have hidden
    // the canvas already.
    w.Seconds(0.9);
    EXPECT_TRUE(fadeCanvas.activeSelf());
    w.Seconds(0.2);
    EXPECT_FALSE(fadeCanvas.activeSelf()) << "a fade lasts a second";
}

}  // namespace
