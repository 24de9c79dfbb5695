// The walls' outlines on screen: a wall is drawn between its last two fixed steps, so its outline
// must sit on that drawn pose in every frame of a fast drag, whatever the frame rate, and go with
// the picture when the screen shakes.
#include <gtest/gtest.h>

#include "tests/game/PlayWorld.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using play_test::PlayWorld;

class Outlines : public ::testing::Test {
protected:
    void SetUp() override {
        game.StartGame();
        for (const char* tag : {"barTop", "barBottom", "barLeft", "barRight"}) game.bar(tag).Collide(false);
    }

    // The outline's rectangle in screen pixels, and where the wall's own rectangle is drawn: at
    // the last step's place moved back towards the step before by what is left of the frame.
    engine::Rect OutlineRect(const char* name) {
        return game.world.Find(name)->GetComponent<engine::RectTransform>()->screenRect;
    }
    engine::Rect DrawnWallRect(const game::GameBar& bar, Vec3 previousStep) const {
        const engine::Time& t = game.world.time;
        const float alpha = static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime);
        const Vec3 now = bar.GetPosition();
        const Vec3 drawn = previousStep + (now - previousStep) * alpha;
        const engine::Camera& cam = *game.world.MainCamera();
        const Vec2 half = bar.GetSize() * 0.5f, shake = cam.drawOffset;
        const Vec3 low = cam.WorldToScreenPoint({drawn.x - half.x - shake.x, drawn.y - half.y - shake.y, 0});
        const Vec3 high = cam.WorldToScreenPoint({drawn.x + half.x - shake.x, drawn.y + half.y - shake.y, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static void ExpectSame(const engine::Rect& outline, const engine::Rect& wall, int frame) {
        EXPECT_NEAR(outline.x, wall.x, 0.5f) << "frame " << frame;
        EXPECT_NEAR(outline.y, wall.y, 0.5f) << "frame " << frame;
        EXPECT_NEAR(outline.width, wall.width, 0.5f) << "frame " << frame;
        EXPECT_NEAR(outline.height, wall.height, 0.5f) << "frame " << frame;
    }

    // Drags diagonally across the screen at `fps`, checking the top and left outlines each frame.
    void FastDrag(double fps, Vec2 shake = {}) {
        game.world.MainCamera()->drawOffset = shake;
        game::GameBar& top = game.bar("barTop");
        game::GameBar& left = game.bar("barLeft");
        engine::Input& in = game.world.input;
        in.touchCount = 1;
        in.firstTouch = {{100, 100}, {}, TouchPhase::Began, 0};
        Vec3 topBefore = top.GetPosition(), leftBefore = left.GetPosition();
        long long steps = game.world.time.fixedStepCount;
        int moved = 0;
        const int frames = static_cast<int>(fps * 0.6);
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 topAtStep = top.GetPosition(), leftAtStep = left.GetPosition();
            in.firstTouch.phase = frame == 0 ? TouchPhase::Began : TouchPhase::Moved;
            const float f = static_cast<float>(frame * 60 / fps);  // about a screen a second
            in.firstTouch.position = {100.0f + 12 * f, 100.0f + 20 * f};
            game.world.Tick(1.0 / fps);
            // A frame ran at most one step here: the step before it is where the wall was.
            const long long ran = game.world.time.fixedStepCount - steps;
            ASSERT_LE(ran, 1);
            if (ran == 1) topBefore = topAtStep, leftBefore = leftAtStep;
            moved += ran == 1 && top.GetPosition().x != topBefore.x;
            steps = game.world.time.fixedStepCount;
            ExpectSame(OutlineRect("TopBarOutline"), DrawnWallRect(top, topBefore), frame);
            ExpectSame(OutlineRect("LeftBarOutline"), DrawnWallRect(left, leftBefore), frame);
        }
        EXPECT_GE(moved, 10) << "the drag moved the walls at " << fps << " fps";
    }

    PlayWorld game;
};

TEST_F(Outlines, StayOnTheirWallsInEveryFrameOfAFastDragAt60Fps) { FastDrag(60); }

TEST_F(Outlines, StayOnTheirWallsAt144Fps) { FastDrag(144); }

TEST_F(Outlines, StayOnTheirWallsAt50FpsWithOneStepEveryFrame) { FastDrag(50); }

TEST_F(Outlines, ShakeWithThePicture) { FastDrag(60, {0.05f, -0.04f}); }

}  // namespace
