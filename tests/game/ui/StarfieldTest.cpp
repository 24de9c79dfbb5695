// The menu's night sky at every shape of window: the usual ones keep their density, and a window
// drawn out into a sliver (the backdrop then covers an enormous canvas) does not make millions of
// stars and stall the game.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/Starfield.h"
#include "tests/support/GameHarness.h"

namespace {

struct Shape {
    int width, height;
};

class StarfieldShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(StarfieldShapes, TheSkyHoldsABoundedNumberOfStarsAndStillShowsSome) {
    GameHarness game;
    game.world().screen.width = GetParam().width;
    game.world().screen.height = GetParam().height;
    game.Frames(3);
    const auto* sky = game.world().FindObjectOfType<game::Starfield>();
    ASSERT_NE(sky, nullptr);
    EXPECT_GT(sky->starCount(), 0);
    EXPECT_LE(sky->starCount(), game::Starfield::MAX_CELLS);
}

INSTANTIATE_TEST_SUITE_P(Windows, StarfieldShapes,
                         ::testing::Values(Shape{540, 960}, Shape{1600, 900}, Shape{16384, 1}, Shape{1, 16384}, Shape{8192, 2}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
