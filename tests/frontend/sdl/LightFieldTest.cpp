// The darkness pass's light: global brightness, and pools of light around point lights.
#include <gtest/gtest.h>

#include "frontend/sdl/LightField.h"

namespace {

using engine::Color;
using frontend::LightField;

TEST(LightFieldTest, WithoutGlobalLightsTheSceneIsFullyLit) {
    LightField f;
    f.Begin();
    f.AddPoint({{0, 0}, Color::White(), 1, 2});
    EXPECT_TRUE(f.FullyLit());
    EXPECT_EQ(f.At({5, 5}), Color::White());
}

TEST(LightFieldTest, GlobalLightsAddUp) {
    LightField f;
    f.Begin();
    f.AddGlobal(Color::White(), 0.2f);
    f.AddGlobal(Color(1, 0, 0), 0.3f);
    EXPECT_NEAR(f.At({0, 0}).r, 0.5f, 1e-6);
    EXPECT_NEAR(f.At({0, 0}).g, 0.2f, 1e-6);
    EXPECT_NEAR(f.Darkness(), 0.5f, 1e-6);
    f.Begin();  // a new frame forgets the last one's lights
    EXPECT_TRUE(f.FullyLit());
}

TEST(LightFieldTest, PointLightFadesToNothingAtItsRange) {
    LightField f;
    f.Begin();
    f.AddGlobal(Color::White(), 0.1f);
    f.AddPoint({{2, 0}, Color(0, 0, 1), 0.5f, 4});
    EXPECT_NEAR(f.At({2, 0}).b, 0.6f, 1e-6);  // ambient plus the full light
    EXPECT_NEAR(f.At({2, 0}).r, 0.1f, 1e-6);  // a blue light adds no red
    float last = 1;
    for (float d = 0.5f; d < 4; d += 0.5f) {
        const float b = f.At({2 + d, 0}).b;
        EXPECT_LT(b, last);
        last = b;
    }
    EXPECT_NEAR(f.At({6, 0}).b, 0.1f, 1e-6);
    EXPECT_NEAR(f.At({20, 0}).b, 0.1f, 1e-6);
}

TEST(LightFieldTest, LightIsCappedAtFullBrightness) {
    LightField f;
    f.Begin();
    f.AddGlobal(Color::White(), 0.8f);
    f.AddPoint({{0, 0}, Color::White(), 3, 1});
    EXPECT_EQ(f.At({0, 0}), Color::White());
}

TEST(LightFieldTest, KnowsWhichRectanglesAPointLightReaches) {
    LightField f;
    f.Begin();
    f.AddPoint({{0, 0}, Color::White(), 1, 2});
    f.AddPoint({{10, 10}, Color::White(), 0, 50});          // no intensity: no light at all
    EXPECT_TRUE(f.PointLightReaches({-1, -1, 2, 2}));       // around it
    EXPECT_TRUE(f.PointLightReaches({1.5f, -5, 3, 10}));    // an edge within range
    EXPECT_FALSE(f.PointLightReaches({1.5f, 1.5f, 3, 3}));  // the corner is 2.12 away
    EXPECT_FALSE(f.PointLightReaches({30, 30, 1, 1}));
    EXPECT_EQ(f.points().size(), 1u);
}

}  // namespace
