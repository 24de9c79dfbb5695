// The prize wheel: the draw table at its bounds, the six hours that run from opening the screen,
// the spin and its pay-out, the bad-connection path that keeps the prize for the next visit, and
// the wheel's own motion (the click count, the creep that ends for any start angle, every spin
// stopping on the drawn sector).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "tests/game/FlowGame.h"
#include "game/progress/PlayerPrefsManager.h"
#include "engine/audio/AudioBackend.h"
#include "game/rewards/CollisionCheck.h"
#include "game/rewards/GameNotification.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/WheelManager.h"
#include "game/services/AdManager.h"

namespace {

using game::SpinWheel;
using game::WheelManager;

constexpr int64_t SECOND = 10000000;

TEST(SpinWheel, TheDrawTableAtItsBounds) {
    struct Case {
        int draw;
        int index;
        int diamonds;
    };
    const Case cases[] = {{1, 0, 50}, {60, 0, 50}, {61, 1, 75}, {85, 1, 75}, {86, 2, 100}, {95, 2, 100}, {96, 3, 250}, {99, 3, 250}, {100, 3, 250}, {101, 3, 250}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpinWheel::SectorOfDraw(c.draw), c.index) << c.draw;
        EXPECT_EQ(SpinWheel::SectorDiamonds(SpinWheel::SectorOfDraw(c.draw)), c.diamonds) << c.draw;
    }
    EXPECT_EQ(SpinWheel::SectorDiamonds(4), 500) << "on the wheel, never drawn";
    EXPECT_EQ(SpinWheel::SectorDiamonds(5), 0);
    EXPECT_EQ(SpinWheel::SectorAngle(-1), 0);
}

TEST(SpinWheel, TheFastPhaseClicksOncePerTenthOfItsLengthCountedInWholeSteps) {
    EXPECT_EQ(SpinWheel::FakeClicks(3), 30) << "not 31, as adding 0.1 thirty times in single precision gives";
    EXPECT_EQ(SpinWheel::FakeClicks(0.25f), 3);
    EXPECT_EQ(SpinWheel::FakeClicks(0), 0);
}

// The creep and settle end on the target whatever the start angle, also where the target reaches
// past a full turn (start angle plus 180 degrees at 370 or more).
TEST(SpinWheel, TheCreepEndsOnTheTargetForAnyStartAngle) {
    for (float start : {0.0f, 100.0f, 189.0f, 190.0f, 250.0f, 359.5f}) {
        for (int index : {0, 3, 4}) {
            engine::World world;
            engine::GameObject& o = world.CreateObject("Wheel");
            auto& wheel = o.AddComponent<SpinWheel>();
            wheel.SetAngle(start + 30);  // where the slow-down left it
            wheel.startRot = start;
            wheel.endIndex = index;
            engine::RoutineHandle stop = wheel.StartCoroutine(wheel.StopAtEndIndex());
            for (int i = 0; i < 500 && stop; ++i) world.Tick(1.0 / 60);
            EXPECT_FALSE(stop) << start << " / " << index << ": still creeping after 500 frames";
            EXPECT_FLOAT_EQ(wheel.Angle(), std::fmod(start + SpinWheel::SectorAngle(index), 360.0f)) << start << " / " << index;
        }
    }
}

class WheelTest : public ::testing::Test {
protected:
    WheelTest() { game.Frames(3); }  // the clock is ready
    game::GameManager& gm() { return *game::Controller(); }
    WheelManager& wheel() { return *gm().wheelManager; }
    int Coins() { return gm().playerPrefsManager->coins; }
    int64_t LastTime() { return std::stoll(game.store().GetString("wheel_lastTime", "0")); }
    int Unpaid() { return game.store().GetInt("wheel_lastPrice", 0); }
    bool Interactable(const std::string& name) {
        auto* b = game.Find(name)->GetComponent<engine::Button>();
        return b && b->IsInteractable();
    }
    // Frames until `done` holds, at most `limit` seconds; whether it came.
    bool Until(const std::function<bool()>& done, double limit = 20) {
        for (int i = 0; i < limit * 60 && !done(); ++i) game.Frames(1);
        return done();
    }
    // The wheel has stopped: the prize dialog is up, or the overlay waits for the placement.
    bool Stopped() { return game.Shown("EndDialog") || game.Shown("LoadingScreenCanvas/LoadingScreen"); }
    // Spins and lets the wheel come to rest (the fast phase, the slow-down, the creep, half a second).
    void SpinToTheStop() {
        ASSERT_TRUE(game.Press("SpinButton"));
        ASSERT_TRUE(Until([this] { return Stopped(); }));
    }

    FlowGame game;
};

TEST_F(WheelTest, OpeningAndClosingWithoutASpinStartsTheSixHours) {
    ASSERT_TRUE(Interactable("WheelButton")) << "never spun: ready as soon as the clock is";
    ASSERT_TRUE(game.Press("WheelButton"));
    EXPECT_TRUE(game.Shown("WheelCanvas"));
    EXPECT_NEAR(static_cast<double>(LastTime() - gm().GetTime()) / SECOND, 0, 0.05);
    const auto reminder = game::GameNotification::Deserialize(game.store().GetString("notification_1", ""));
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->time, LastTime() + WheelManager::WAIT_TIME);
    ASSERT_TRUE(game.Press("EndButton"));
    EXPECT_FALSE(game.Shown("WheelCanvas"));
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    game.Frames(2);
    EXPECT_FALSE(Interactable("WheelButton"));
    EXPECT_TRUE(game.Shown("MainMenuCanvas/SafeArea/WheelButton/LockedImage"));
    EXPECT_EQ(game.TextOf("MainMenuCanvas/SafeArea/WheelButton/LockedImage/TimeLeft"), "05:59:59");
    EXPECT_FALSE(wheel().WheelAvailable());
}

TEST_F(WheelTest, ASpinPaysItsPrizeBeforeCountingUpAndEndsExactlyOnIt) {
    const int before = Coins();
    ASSERT_TRUE(game.Press("WheelButton"));
    ASSERT_TRUE(game.Press("SpinButton"));
    const int prize = wheel().diamondCount;
    EXPECT_GT(prize, 0);
    EXPECT_EQ(Unpaid(), prize) << "kept as unpaid from the draw on";
    // A second tap while it turns changes nothing: the button takes none.
    const int drawn = wheel().spinWheel->endIndex;
    game.Seconds(1);
    EXPECT_FALSE(Interactable("SpinButton"));
    wheel().Spin();  // nor does a second spin asked for some other way
    EXPECT_EQ(wheel().spinWheel->endIndex, drawn);
    EXPECT_EQ(game.Events("spin_wheel"), 1);

    ASSERT_TRUE(Until([this] { return Stopped(); }));
    ASSERT_TRUE(game.Shown("EndDialog"));
    EXPECT_EQ(Coins(), before + prize) << "paid before the count starts";
    EXPECT_EQ(Unpaid(), 0);
    EXPECT_FALSE(game.Shown("EndButton")) << "the close button waits for the count";
    EXPECT_FLOAT_EQ(wheel().spinWheel->Angle(), SpinWheel::SectorAngle(drawn)) << "at rest on the drawn sector";
    game.Seconds(2.5);
    EXPECT_EQ(game.TextOf("EndDialogDiamond"), std::to_string(prize));
    EXPECT_TRUE(game.Shown("EndButton"));
    ASSERT_TRUE(game.Press("EndButton"));
    EXPECT_EQ(Coins(), before + prize) << "paid once";
}

TEST_F(WheelTest, TheSpinButtonLooksInertFromTheSpinUntilTheScreenOpensAgain) {
    // What the player sees of the button: how much of it is drawn, and whether it takes a press.
    const auto shown = [this] {
        const auto* group = game.Find("SpinButton")->GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    };
    ASSERT_TRUE(game.Press("WheelButton"));
    EXPECT_TRUE(Interactable("SpinButton"));
    EXPECT_EQ(shown(), 1);
    ASSERT_TRUE(game.Press("SpinButton"));
    double now = 0;
    for (double at : {0.1, 1.0, 4.0}) {  // the fast phase, its end, the slow-down
        game.Seconds(at - now);
        now = at;
        SCOPED_TRACE(at);
        ASSERT_FALSE(Stopped());
        EXPECT_FALSE(Interactable("SpinButton"));
        EXPECT_LE(shown(), 0.5f) << "faded, caption and icon with it";
    }
    ASSERT_TRUE(Until([this] { return Stopped(); }));
    EXPECT_FALSE(Interactable("SpinButton")) << "the spin is used up";
    game.Seconds(2.5);
    ASSERT_TRUE(game.Press("EndButton"));

    // The next visit spins again, and the button says so.
    game.store().SetString("wheel_lastTime", "0");
    wheel().InitMainMenu();
    game.Frames(2);
    ASSERT_TRUE(game.Press("WheelButton"));
    EXPECT_TRUE(Interactable("SpinButton"));
    EXPECT_EQ(shown(), 1);
}

TEST_F(WheelTest, ABadConnectionKeepsThePrizeAndTheNextVisitPaysItWithoutASpin) {
    const int before = Coins();
    ASSERT_TRUE(game.Press("WheelButton"));
    const int64_t stamped = LastTime();
    gm().adManager->longAdReady = false;
    SpinToTheStop();
    const int prize = Unpaid();
    ASSERT_GT(prize, 0);
    EXPECT_TRUE(game.Shown("LoadingScreenCanvas/LoadingScreen"));
    game.Seconds(9.5);
    EXPECT_FALSE(game.Shown("LoadingScreenCanvas/LoadingScreen/BadConnectionImage"));
    game.Seconds(1);
    EXPECT_TRUE(game.Shown("LoadingScreenCanvas/LoadingScreen/BadConnectionImage"));
    game.Seconds(2.1);
    EXPECT_FALSE(game.Shown("LoadingScreenCanvas/LoadingScreen"));
    EXPECT_FALSE(game.Shown("WheelCanvas"));
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Unpaid(), prize);

    // The placement comes back later: nothing of the closed visit pays behind the menu.
    gm().adManager->longAdReady = true;
    game.Seconds(3);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Interactable("WheelButton")) << "an unpaid prize opens the wheel at once";

    ASSERT_TRUE(game.Press("WheelButton"));
    EXPECT_FALSE(Interactable("SpinButton"));
    EXPECT_EQ(LastTime(), stamped) << "no new six hours";
    game.Seconds(3.5);
    EXPECT_EQ(Coins(), before + prize);
    EXPECT_EQ(Unpaid(), 0);
    EXPECT_EQ(game.TextOf("EndDialogDiamond"), std::to_string(prize));
}

TEST_F(WheelTest, ClosingTheScreenStopsTheSpinTheWaitAndTheOverlay) {
    ASSERT_TRUE(game.Press("WheelButton"));
    gm().adManager->longAdReady = false;
    SpinToTheStop();
    ASSERT_TRUE(game.Shown("LoadingScreenCanvas/LoadingScreen"));
    const int before = Coins();
    wheel().End();  // the screen closes while the wait runs
    EXPECT_FALSE(game.Shown("LoadingScreenCanvas/LoadingScreen"));
    gm().adManager->longAdReady = true;
    game.Seconds(15);
    EXPECT_EQ(Coins(), before) << "no pay-out after the screen closed";
    EXPECT_FALSE(game.Shown("LoadingScreenCanvas/LoadingScreen")) << "no stale time-out";
    EXPECT_FALSE(game.Shown("WheelCanvas"));

    // Closed in the middle of a spin: the wheel stops where it is and pays nothing then.
    game.store().SetInt("wheel_lastPrice", 0);
    game.store().SetString("wheel_lastTime", "0");
    wheel().InitMainMenu();
    game.Frames(2);
    ASSERT_TRUE(game.Press("WheelButton"));
    ASSERT_TRUE(game.Press("SpinButton"));
    game.Seconds(1);
    ASSERT_TRUE(game.Press("EndButton"));
    const float stoppedAt = wheel().spinWheel->Angle();
    game.Seconds(15);
    EXPECT_FLOAT_EQ(wheel().spinWheel->Angle(), stoppedAt);
    EXPECT_EQ(Coins(), before);
    EXPECT_GT(Unpaid(), 0) << "kept for the next visit";
}

TEST_F(WheelTest, EverySpinInTheSameSceneStopsOnItsDrawnSector) {
    for (int spin = 0; spin < 3; ++spin) {
        game.store().SetString("wheel_lastTime", "0");
        wheel().InitMainMenu();
        game.Frames(2);
        ASSERT_TRUE(game.Press("WheelButton"));
        SpinToTheStop();
        const int drawn = wheel().spinWheel->endIndex;
        EXPECT_FLOAT_EQ(wheel().spinWheel->Angle(), SpinWheel::SectorAngle(drawn)) << "spin " << spin;
        game.Seconds(2.5);
        ASSERT_TRUE(game.Press("EndButton"));
    }
}

TEST_F(WheelTest, TheScreenDoesNotOpenWithoutTheClockUnlessAPrizeIsUnpaid) {
    gm().time = 0;
    gm().ShowWheel();
    EXPECT_FALSE(game.Shown("WheelCanvas"));
    EXPECT_EQ(LastTime(), 0) << "no stamp in year 1";
    game.store().SetInt("wheel_lastPrice", 75);
    gm().ShowWheel();
    EXPECT_TRUE(game.Shown("WheelCanvas"));
    EXPECT_EQ(LastTime(), 0);
}

}  // namespace

namespace {

int Ticks(FlowGame& game) {
    auto& audio = static_cast<engine::SimulatedAudio&>(game.world().audio());
    int n = 0;
    for (const auto& c : audio.calls()) n += c.what == "effect" && c.clip == "tick";
    return n;
}

TEST_F(WheelTest, TheFastPhaseClicksThirtyTimesAndThePegsClickOnlyAfterIt) {
    ASSERT_TRUE(game.Press("WheelButton"));
    const int before = Ticks(game);
    ASSERT_TRUE(game.Press("SpinButton"));
    game.Seconds(2.9);
    EXPECT_EQ(Ticks(game) - before, 30) << "the fake clicks alone: the pointer is muted while the wheel is fast";
    game.Seconds(3);
    EXPECT_GT(Ticks(game) - before, 30) << "the pegs click as the wheel slows";
}

// The pointer flicks on each peg that passes under it and lets go between pegs.
TEST(CollisionCheck, EachPegThatPassesFlicksThePointer) {
    engine::World world;
    auto& wheel = world.CreateObject("Wheel").AddComponent<SpinWheel>();
    auto& pointer = world.CreateObject("Pointer").AddComponent<game::CollisionCheck>();
    pointer.spinWheel = &wheel;
    pointer.pegCount = 16;
    world.Tick(1.0 / 60);  // a peg sits right under the pointer at rest
    const int first = pointer.lastObject;
    EXPECT_GE(first, 0);
    wheel.SetAngle(wheel.Angle() + 11.25f);  // between two pegs
    world.Tick(1.0 / 60);
    EXPECT_FALSE(pointer.motorOn());
    wheel.SetAngle(wheel.Angle() + 11.25f);  // the next peg
    world.Tick(1.0 / 60);
    EXPECT_NE(pointer.lastObject, first);
    EXPECT_TRUE(pointer.motorOn());
    EXPECT_LT(pointer.transform().localRotation, 0) << "swung away from rest";
    wheel.SetAngle(wheel.Angle() + 11.25f);  // and past it
    for (int i = 0; i < 120; ++i) world.Tick(1.0 / 60);
    EXPECT_NEAR(pointer.transform().localRotation, 0, 1) << "back at rest once the wheel stands";
}

}  // namespace
