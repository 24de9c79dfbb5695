// The self-running components scenes attach for looks: bobbing, spinning with upright children,
// hue cycling, a set transparency, breathing size and the touch-blocking veil.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/PresentationWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/FadeScript.h"
#include "game/ui/Floating.h"
#include "game/ui/GrowAndShrink.h"
#include "game/ui/Rainbow.h"
#include "game/ui/Rotate.h"
#include "game/ui/Transparency.h"

namespace {

// Attaches one self-running component at a time to an object in a small presentation world, runs
// frames and reads back the transform or colour. Starting values that a component builds on are
// set before it is added or before the first frame. The expected numbers follow from rate times
// time, with tolerances where a frame may miss the exact peak.
class AnimatedComponentsTest : public ::testing::Test {
protected:
    PresentationWorld w;
};

TEST_F(AnimatedComponentsTest, FloatingBobsAroundItsStartOnTheFixedClock) {
    engine::GameObject& o = w.Ui("Diamond", *w.canvas);
    auto* rect = o.GetComponent<engine::RectTransform>();
    // Set before the component is added, so that this is the centre of the bobbing.
    rect->anchoredPosition = {10, 100};
    auto& floating = o.AddComponent<game::Floating>();
    floating.amplitude = 20;
    float low = 1e9f, high = -1e9f;
    // With an amplitude of 20 around 100 the extremes are 120 and 80. A sampled frame may fall
    // just beside a peak, hence the half unit of tolerance.
    for (int i = 0; i < 120; ++i) {
        w.Frames(1);
        low = std::min(low, rect->anchoredPosition.y);
        high = std::max(high, rect->anchoredPosition.y);
        EXPECT_EQ(rect->anchoredPosition.x, 10);
    }
    EXPECT_NEAR(high, 120, 0.5f);
    EXPECT_NEAR(low, 80, 0.5f);
}

TEST_F(AnimatedComponentsTest, RotateSpinsAndKeepsChildrenUprightWhenAsked) {
    engine::GameObject& wheel = w.world.CreateObject("Wheel");
    engine::GameObject& label = w.world.CreateObject("Label", &wheel);
    auto& rotate = wheel.AddComponent<game::Rotate>();
    // Two degrees a frame, so ten frames make 20.
    rotate.z = 2;
    rotate.children = false;
    w.Frames(10);
    EXPECT_NEAR(wheel.transform.rotation(), 20, 1e-3);
    EXPECT_NEAR(label.transform.rotation(), 0, 1e-3) << "the child keeps the rotation the wheel had at creation";
    rotate.children = true;
    // Five more frames turn the wheel from 20 to 30. The child takes only this share and ends at
    // 10, with no jump to the wheel's own angle.
    w.Frames(5);
    EXPECT_NEAR(label.transform.rotation(), 10, 1e-3) << "now it turns with the wheel, by the wheel's 10 degrees";
}

TEST_F(AnimatedComponentsTest, RainbowRunsThroughTheHuesAndBack) {
    EXPECT_EQ(game::Rainbow::HueColor(0), engine::Color(1, 0, 0));
    EXPECT_EQ(game::Rainbow::HueColor(1.0f / 3), engine::Color(0, 1, 0));
    EXPECT_EQ(game::Rainbow::HueColor(2.0f / 3), engine::Color(0, 0, 1));
    engine::Image& image = w.ImageObject("Logo");
    image.color.a = 0.5f;
    image.gameObject().AddComponent<game::Rainbow>().Speed = 0.5f;
    // 2/3 s at speed 0.5 moves the hue by 1/3, which is green.
    w.Seconds(2.0 / 3);  // a third of the way: green
    EXPECT_NEAR(image.color.g, 1, 0.05f);
    EXPECT_NEAR(image.color.r, 0, 0.1f);
    EXPECT_EQ(image.color.a, 0.5f) << "the alpha is kept";
    // This makes 10/3 s in all. The hue turns back at 2 s, and the remaining 4/3 s take it back by
    // 2/3, from 1 to 1/3.
    w.Seconds(8.0 / 3);  // on to magenta at 2 s, then back the other way to green again
    EXPECT_NEAR(image.color.g, 1, 0.05f);
}

TEST_F(AnimatedComponentsTest, TransparencySetsTheAlphaAtStartKeepingTheColour) {
    engine::Image& image = w.ImageObject("Veil");
    image.color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    image.gameObject().AddComponent<game::Transparency>().alpha = 0.25f;
    // The alpha is set when the component starts, so one frame has to run first.
    w.Frames(1);
    EXPECT_EQ(image.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(AnimatedComponentsTest, GrowAndShrinkBreathesBetweenFullAndHalfSize) {
    engine::GameObject& o = w.Ui("Gift", *w.canvas);
    o.AddComponent<game::GrowAndShrink>();
    // Each starts at the opposite end of the range, so that the samples must really reach both
    // sizes.
    float smallest = 1, largest = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        w.Frames(1);
        smallest = std::min(smallest, o.transform.localScale.x);
        largest = std::max(largest, o.transform.localScale.x);
    }
    EXPECT_NEAR(smallest, 0.5f, 0.02f);
    EXPECT_NEAR(largest, 1, 0.02f);
    w.Seconds(0.5);
    const float a = o.transform.localScale.x;
    w.Seconds(0.1);
    const float b = o.transform.localScale.x;
    EXPECT_NE(a, b) << "it keeps moving";
}

TEST_F(AnimatedComponentsTest, TheVeilStopsCatchingTouchesOnceThreeQuartersIn) {
    engine::GameObject& o = w.Ui("Veil", *w.canvas);
    engine::Image& image = o.AddComponent<engine::Image>();
    auto& group = o.AddComponent<engine::CanvasGroup>();
    auto& veil = o.AddComponent<game::FadeScript>();
    w.Frames(1);
    EXPECT_EQ(image.color.a, 0);
    // Just under the limit, so touches must still be caught after a frame.
    image.color.a = 0.7f;
    w.Frames(1);
    EXPECT_TRUE(group.blocksRaycasts);
    // Exactly on the limit, and exact as a float too, so this shows that 0.75 itself already lets
    // touches through.
    image.color.a = 0.75f;
    w.Frames(1);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(veil.blockRaycast);

    veil.PlayFadeEffect();
    // Checked with no frame in between: the call itself must turn blocking on again and set the
    // image back to clear.
    EXPECT_TRUE(veil.blockRaycast);
    EXPECT_EQ(image.color.a, 0);
    // A little over the one-second fade, so that rounding of frames cannot leave a rest of alpha.
    w.Seconds(1.1);
    EXPECT_EQ(group.alpha, 0) << "drawn to nothing over a second";
}

}  // namespace
