// The first-run tutorial as a new player goes through it: the two drag steps, the practice ball
// and its four spots, a miss, skipping, and the hand-over to the first game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/bonuses/BonusGame.h"
#include "engine/d2/Camera.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BarScaler.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"

namespace {

using game::Tutorial;

class TutorialTest : public ::testing::Test {
protected:
    void Start() {
        ASSERT_TRUE(game.Press("PlayButton"));
        ASSERT_TRUE(game.gm().isTutorial);
        ASSERT_TRUE(game.Shown("TutorialCanvas"));
    }
    // Finger drags of 900 pixels across the middle of the 1080 x 1920 screen.
    void DragVertical(bool up) { up ? game.Drag(540, 500, 540, 1400, 30) : game.Drag(540, 1400, 540, 500, 30); }
    void DragHorizontal(bool right) { right ? game.Drag(90, 960, 990, 960, 30) : game.Drag(990, 960, 90, 960, 30); }
    // Both drag steps passed, as the walls report them, up to the practice ball's start.
    void ToPractice() {
        Start();
        game.tutorial().movedVerticalPos = game.tutorial().movedVerticalNeg = 1.5f;
        game.Seconds(1.2);
        game.tutorial().movedHorizontalPos = game.tutorial().movedHorizontalNeg = 1.5f;
        game.Seconds(1.2 + 1.6 + 4.1);
        ASSERT_EQ(game.tutorial().stage, Tutorial::TutorialStage::SECOND);
        ASSERT_TRUE(game.tutorial().ball);
    }
    game::BallScript& Practice() { return *game.tutorial().ball.get(); }
    engine::Vec3 At(const char* tag) { return game.bars().GetGameBar(tag)->GetPosition(); }
    bool FingerShown() {
        engine::Image* finger = game.tutorial().fingerImage.get();
        return finger && finger->gameObject().activeInHierarchy() && finger->IsEnabled();
    }
    void Resize(int width, int height) {
        game.world().screen.width = width;
        game.world().screen.height = height;
    }
    // A player who slides the wall of the spot the ball heads for under it, every frame, until
    // the fourth hit (or until the ball heads for spot `until`); `each` looks at every frame on
    // the way. False if the ball got away.
    template <class Each>
    bool PlayThePractice(Each each, int until = 5) {
        for (int i = 0; i < 3000 && !game.tutorial().finished && game.tutorial().currentSpot < until; ++i) {
            game::GameBarManager& b = game.bars();
            switch (game.tutorial().currentSpot) {
                case 1: b.barBottom->SetPosition({0, At("barBottom").y, 0}); break;
                case 2: b.barRight->SetPosition({At("barRight").x, 0, 0}); break;
                case 3: b.barTop->SetPosition({0, At("barTop").y, 0}); break;
                default: b.barLeft->SetPosition({At("barLeft").x, 0, 0}); break;
            }
            if (game.Shown("FailedImage")) return false;
            each();
            game.Frames(1);
        }
        return game.tutorial().finished || game.tutorial().currentSpot >= until;
    }
    // The spot's gold ring, as drawn, lies wholly inside the walls' inner faces, where the ball
    // flies (and so on the screen), and its centre on the face of its own wall's side.
    void ExpectRingInside(int n) {
        SCOPED_TRACE("Spot" + std::to_string(n));
        engine::GameObject* spot = game.Find("Spot" + std::to_string(n));
        ASSERT_NE(spot, nullptr);
        const auto* ring = spot->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(ring && ring->sprite);
        const float half = ring->sprite->WorldSize().x * spot->transform.lossyScale().x * 0.5f;
        const engine::Vec3 p = spot->transform.position();
        const game::GameBarManager& b = game.bars();
        EXPECT_GE(p.x - half, b.barLeft->GetXMax() - 1e-4f);
        EXPECT_LE(p.x + half, b.barRight->GetXMin() + 1e-4f);
        EXPECT_GE(p.y - half, b.barBottom->GetYMax() - 1e-4f);
        EXPECT_LE(p.y + half, b.barTop->GetYMin() + 1e-4f);
        // Close to its own wall: no further in than the ring's own size.
        switch (n) {
            case 1: EXPECT_LE(p.y - half, b.barBottom->GetYMax() + half); break;
            case 2: EXPECT_GE(p.x + half, b.barRight->GetXMin() - half); break;
            case 3: EXPECT_GE(p.y + half, b.barTop->GetYMin() - half); break;
            default: EXPECT_LE(p.x - half, b.barLeft->GetXMax() + half); break;
        }
    }
    // The direction from the practice ball to the spot it heads for, in degrees 0 to 360.
    float AngleToTarget() {
        const engine::Vec3 at = game.Find("Spot" + std::to_string(game.tutorial().currentSpot))->transform.position();
        const engine::Vec2 d = at.xy() - Practice().transform().position().xy();
        float a = std::atan2(d.y, d.x) * engine::RAD_TO_DEG;
        return a < 0 ? a + 360 : a;
    }

    // False leaves "playedBefore" unset, so Play opens the tutorial instead of a game.
    BonusGame game{false};
};

// One direction of one step: {"OnlyDown", true, false} drags only downwards during the vertical
// step.
struct OneWayCase {
    const char* name;
    bool vertical;
    bool forward;  // up or right
};

// WithParamInterface rather than TestWithParam, because TutorialTest already brings the
// testing::Test base and a second one would clash.
class OneWayTest : public TutorialTest, public ::testing::WithParamInterface<OneWayCase> {};

// Repeats one direction far beyond the needed distance and checks that the step still waits for
// the other.
TEST_P(OneWayTest, MovingOnlyOneWayNeverPassesTheStep) {
    const OneWayCase c = GetParam();
    Start();
    // The horizontal step opens only after the vertical one, so its two cases first pass that with
    // a drag each way.
    if (!c.vertical) {
        DragVertical(true);
        DragVertical(false);
        game.Seconds(1.2);
        ASSERT_TRUE(game.tutorial().waitingHorizontal);
    }
    for (int i = 0; i < 4; ++i) c.vertical ? DragVertical(c.forward) : DragHorizontal(c.forward);
    // Longer than the 1.1 seconds in which a passed step moves on, so a step wrongly passed would
    // show by now.
    game.Seconds(2);
    const Tutorial& t = game.tutorial();
    // For "OnlyLeft", done is movedHorizontalNeg and other is movedHorizontalPos.
    const float done = c.vertical ? (c.forward ? t.movedVerticalPos : t.movedVerticalNeg)
                                  : (c.forward ? t.movedHorizontalPos : t.movedHorizontalNeg);
    const float other = c.vertical ? (c.forward ? t.movedVerticalNeg : t.movedVerticalPos)
                                   : (c.forward ? t.movedHorizontalNeg : t.movedHorizontalPos);
    EXPECT_GT(done, Tutorial::STEP_DISTANCE) << "the walls went far that way";
    // Exactly zero: the finger's return to its starting point between the four drags must not
    // count as movement back.
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(c.vertical ? t.waitingVertical : t.waitingHorizontal) << "the step is still on";
    EXPECT_TRUE(game.Shown(c.vertical ? "VerticalImage" : "HorizontalImage"));
    EXPECT_FALSE(game.Shown("DoneImage"));
}

INSTANTIATE_TEST_SUITE_P(Steps, OneWayTest,
                         ::testing::Values(OneWayCase{"OnlyUp", true, true}, OneWayCase{"OnlyDown", true, false},
                                           OneWayCase{"OnlyRight", false, true}, OneWayCase{"OnlyLeft", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the whole way with real drags, checking after each pause which image has gone and which
// has come.
TEST_F(TutorialTest, DragsBothWaysPassBothStepsIntoThePractice) {
    Start();
    EXPECT_TRUE(game.Shown("FingerImage"));
    EXPECT_TRUE(game.Shown("VerticalImage"));
    EXPECT_TRUE(game.Shown("SkipTutorialButton"));
    EXPECT_FALSE(game.Shown("Ball")) << "the main ball waits out the tutorial";
    DragVertical(true);
    DragVertical(false);
    EXPECT_GT(game.tutorial().movedVerticalPos, Tutorial::STEP_DISTANCE);
    EXPECT_GT(game.tutorial().movedVerticalNeg, Tutorial::STEP_DISTANCE);
    game.Seconds(1.1);
    EXPECT_FALSE(game.Shown("VerticalImage"));
    EXPECT_TRUE(game.Shown("HorizontalImage"));
    EXPECT_TRUE(game.tutorial().waitingHorizontal);

    DragHorizontal(true);
    DragHorizontal(false);
    game.Seconds(1.1);
    EXPECT_FALSE(game.Shown("HorizontalImage"));
    EXPECT_FALSE(game.Shown("FingerImage"));
    EXPECT_TRUE(game.Shown("DoneImage"));
    // The "done" image has its own pause before the stage changes; the introduction image then
    // stays for about four seconds before the ball starts.
    game.Seconds(1.6);
    EXPECT_FALSE(game.Shown("DoneImage"));
    EXPECT_EQ(game.tutorial().stage, Tutorial::TutorialStage::SECOND);
    EXPECT_TRUE(game.Shown("TutorialImage"));
    game.Seconds(4.1);
    EXPECT_FALSE(game.Shown("TutorialImage"));
    ASSERT_TRUE(game.tutorial().ball);
    EXPECT_EQ(game.tutorial().currentSpot, 1);
    EXPECT_NEAR(Practice().nextAngle, 270, 2) << "straight down at Spot1";
    EXPECT_NEAR(Practice().speed, game::BallScript::TUTORIAL_SPEED, 1e-6f);
    // The walls wait at the ends of their travel.
    EXPECT_EQ(At("barBottom"), game.bars().barBottom->GetMinimumPosition());
    // The ends differ by wall: bottom and right wait at their minimum, top and left at their
    // maximum.
    EXPECT_EQ(At("barRight"), game.bars().barRight->GetMinimumPosition());
    EXPECT_EQ(At("barTop"), game.bars().barTop->GetMaximumPosition());
    EXPECT_EQ(At("barLeft"), game.bars().barLeft->GetMaximumPosition());
    EXPECT_FALSE(game.gm().gameStarted);
}

// Compares the finger's position across 20 frames with the touch down, then across 20 after the
// release.
TEST_F(TutorialTest, ATouchHidesAndHoldsTheFingerUntilLifted) {
    Start();
    game.Frames(10);
    auto* rect = game.tutorial().fingerImage->GetComponent<engine::RectTransform>();
    game.Touch(engine::TouchPhase::Began, 300, 300);
    game.Frames(1);
    EXPECT_FALSE(FingerShown());
    // A copy, so that later movement of the rectangle can be measured against it.
    const engine::Vec2 held = rect->anchoredPosition;
    game.Frames(20);
    EXPECT_EQ(rect->anchoredPosition, held) << "it stands still while a finger is down";
    game.Release();
    game.Frames(2);
    EXPECT_TRUE(FingerShown());
    game.Frames(20);
    EXPECT_NE(rect->anchoredPosition, held) << "and it swings again";
}

TEST_F(TutorialTest, AMissRestartsThePracticeFromSpotOneWithTheWallsPushedBack) {
    ToPractice();
    // The top wall is not the one in play at spot 1. Moving it off its end makes the check for its
    // return below mean something.
    game.bars().barTop->SetPosition({0, At("barTop").y, 0});  // a wall slid away from its end
    // Nobody slides the bottom wall under the ball: it flies past.
    for (int i = 0; i < 600 && !game.Shown("FailedImage"); ++i) game.Frames(1);
    // The loop also stops after 600 frames, so this tells a miss from a ball that never got past.
    ASSERT_TRUE(game.Shown("FailedImage"));
    EXPECT_FALSE(Practice().gameObject().activeSelf()) << "the missed ball is hidden";
    game.Seconds(1.6);
    EXPECT_TRUE(Practice().gameObject().activeSelf());
    EXPECT_EQ(game.tutorial().currentSpot, 1);
    EXPECT_NEAR(Practice().nextAngle, 270, 2);
    // Close to the centre again: the ball has only just been relaunched.
    EXPECT_LT(Practice().transform().position().xy().Length(), 0.2f);
    EXPECT_EQ(At("barTop"), game.bars().barTop->GetMaximumPosition());
    EXPECT_EQ(At("barBottom"), game.bars().barBottom->GetMinimumPosition());
    EXPECT_FALSE(game.Shown("FailedImage"));
    EXPECT_FALSE(game.gm().gameStarted);
}

TEST_F(TutorialTest, FourHitsAtTheSpotsPassThePracticeIntoTheFirstGame) {
    ToPractice();
    // A player who slides the right wall under the ball each time.
    ASSERT_TRUE(PlayThePractice([] {})) << "got away on the way to spot " << game.tutorial().currentSpot;
    ASSERT_TRUE(game.tutorial().finished);
    EXPECT_EQ(game.Challenge("hit_bars_all")->progress, 0) << "the practice's hits count for no challenge";
    EXPECT_FALSE(game.Shown("SkipTutorialButton")) << "no skip after the fourth hit";
    EXPECT_TRUE(game.Shown("DoneImage"));
    game.Frames(1);
    EXPECT_FALSE(game.tutorial().ball) << "the practice ball is gone";
    game.Seconds(1.6);
    EXPECT_FALSE(game.Shown("TutorialCanvas"));
    EXPECT_TRUE(game.Shown("CountdownCanvas"));
    EXPECT_FALSE(game.gm().HasPlayedBefore());
    game.Seconds(3.1);
    EXPECT_TRUE(game.gm().HasPlayedBefore());
    EXPECT_TRUE(game.gm().gameStarted);
    EXPECT_FALSE(game.gm().isTutorial);
    EXPECT_EQ(game.Events("tutorial_done"), 1);
    EXPECT_TRUE(game.ball().IsStarted());
    for (game::GameBar* bar : game.bars().bars) {
        EXPECT_EQ(bar->GetPosition().x, bar->originalPositionX);
        EXPECT_EQ(bar->GetPosition().y, bar->originalPositionY);
    }
}

TEST_F(TutorialTest, SkippingThePracticeStartsTheFirstGameWithTheMainBallAndFiveBeginnerGames) {
    ToPractice();
    // A copy of the reference, which turns empty when the ball is destroyed and so can be tested
    // after the skip.
    engine::Ref<game::BallScript> practice = game.tutorial().ball;
    ASSERT_TRUE(game.Press("SkipTutorialButton"));
    game.Frames(1);
    EXPECT_FALSE(practice) << "the practice ball is destroyed";
    // The manager's list must not keep an entry for the destroyed ball; only the main one is left
    // in it.
    for (const auto& b : game.gm().balls) EXPECT_NE(b.get(), nullptr);
    game.Seconds(3.2);
    ASSERT_TRUE(game.gm().gameStarted);
    EXPECT_TRUE(game.gm().HasPlayedBefore());
    EXPECT_EQ(game.gm().balls.size(), 1u);
    EXPECT_EQ(game.gm().balls[0].get(), &game.ball());
    EXPECT_TRUE(game.Shown("Ball"));
    EXPECT_NEAR(game.ball().speed, game::BallScript::BEGINNER_SPEED, 1e-6f);

    // The beginner counter now counts the first five games, and no more.
    game::StatisticsManager& stats = *game.gm().statisticsManager;
    EXPECT_EQ(stats.skipGameCount, game::StatisticsManager::BEGINNER_GAMES);
    // With five beginner games the counter reads 4 after the first and 0 after the fifth. The
    // sixth round shows that it stays at 0 instead of going negative.
    for (int played = 1; played <= 6; ++played) {
        // Ends the game directly, without losing a ball. Replay then starts the next one, so each
        // round ends a game of its own.
        game.gm().SetGameOver();
        EXPECT_EQ(stats.skipGameCount, std::max(0, game::StatisticsManager::BEGINNER_GAMES - played)) << played;
        ASSERT_TRUE(game.Press("ReplayButton"));
        EXPECT_FALSE(game.Shown("TutorialCanvas")) << "the tutorial comes only once";
    }
}

// The practice's one line of instruction stands while the ball flies, in the corner of the arena
// that none of its four flights crosses, so it never hides the ball; it goes with the practice.
TEST_F(TutorialTest, ThePracticeSaysWhatToDoWhileTheBallFliesWithoutHidingIt) {
    ToPractice();
    ASSERT_TRUE(game.Shown("PracticeHint"));
    EXPECT_FALSE(game.TextOf("PracticeHint/Text").empty());
    const engine::Camera* cam = game::BarScaler::MainCamera(game.world());
    ASSERT_NE(cam, nullptr);
    const engine::Rect hint = game.Find("PracticeHint")->GetComponent<engine::RectTransform>()->screenRect;
    int looked = 0;
    const bool passed = PlayThePractice([&] {
        if (!game.tutorial().ball) return;
        ++looked;
        const engine::Vec3 p = cam->WorldToScreenPoint(Practice().transform().position());
        const float r = cam->WorldToScreenPoint({Practice().radius, 0, 0}).x - cam->WorldToScreenPoint({0, 0, 0}).x;
        const bool under = p.x + r > hint.x && p.x - r < hint.xMax() && p.y + r > hint.y && p.y - r < hint.yMax();
        ASSERT_FALSE(under) << "the ball at (" << p.x << ", " << p.y << ") under the line";
        ASSERT_TRUE(game.Shown("PracticeHint"));
    });
    ASSERT_TRUE(passed);
    EXPECT_GT(looked, 100);
    EXPECT_FALSE(game.Shown("PracticeHint")) << "the fourth hit takes it away";
}

TEST_F(TutorialTest, AMissTakesThePracticesLineAwayUntilTheBallFliesAgain) {
    ToPractice();
    for (int i = 0; i < 600 && !game.Shown("FailedImage"); ++i) game.Frames(1);
    ASSERT_TRUE(game.Shown("FailedImage"));
    EXPECT_FALSE(game.Shown("PracticeHint")) << "the failed picture speaks alone";
    game.Seconds(1.6);
    EXPECT_TRUE(game.Shown("PracticeHint"));
    ASSERT_TRUE(game.Press("SkipTutorialButton"));
    game.Seconds(3.2);
    EXPECT_FALSE(game.Shown("PracticeHint"));
}

// Each window shape the game is played in, from its start.
struct WindowCase {
    const char* name;
    int width, height;
};

class TutorialWindowTest : public TutorialTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TutorialWindowTest, EverySpotsRingIsWhollyInsideTheArena) {
    Resize(GetParam().width, GetParam().height);
    game.Frames(2);
    ToPractice();
    for (int n = 1; n <= 4; ++n) ExpectRingInside(n);
}

// The window changes shape in the practice, with the ball on its way to a spot: the spots move to
// the refitted walls, the ball turns towards where its spot now is, and the practice can still be
// passed without a miss.
TEST_P(TutorialWindowTest, AResizeInThePracticeMovesTheSpotsAndTheBallsAim) {
    const auto expectFollowed = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int n = 1; n <= 4; ++n) ExpectRingInside(n);
        EXPECT_NEAR(Practice().nextAngle, AngleToTarget(), 0.5f) << "heading for Spot" << game.tutorial().currentSpot;
    };
    ToPractice();
    ASSERT_TRUE(PlayThePractice([] {}, 2));
    game.Frames(10);  // on its way from the bottom up to the right wall
    Resize(GetParam().width, GetParam().height);
    game.Frames(1);
    expectFollowed("to the new shape");
    ASSERT_TRUE(PlayThePractice([] {}, 4));
    game.Frames(10);  // on its way from the top down to the left wall
    Resize(1080, 1920);
    game.Frames(1);
    expectFollowed("and back");
    EXPECT_TRUE(PlayThePractice([] {})) << "the ball got away";
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialWindowTest,
                         ::testing::Values(WindowCase{"Phone540x960", 540, 960}, WindowCase{"Small360x640", 360, 640},
                                           WindowCase{"Landscape1280x720", 1280, 720},
                                           WindowCase{"Wide1600x900", 1600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
