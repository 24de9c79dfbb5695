// The loading overlay: a wait that runs out in real seconds, one that is called off, and the
// bad-connection notice, with the game running or paused.
#include <gtest/gtest.h>

#include "tests/game/ui/UiWorld.h"
#include "game/ui/LoadingScreen.h"

namespace {

// The fixture builds the small object tree that the overlay works on, then calls Init, which every
// wait relies on having run. Tests start a wait or a notice, let seconds pass, and check which
// parts are visible and which callbacks ran. A wait and a notice share one place: starting either
// replaces what was pending, and SetDone or another Init cancels it.
class LoadingOverlayTest : public ::testing::Test {
protected:
    // The objects are created before Init because it hides the screen, so it must be able to find
    // it. Their names and nesting are part of what the tests check.
    LoadingOverlayTest() {
        engine::GameObject& canvas = ui.world.CreateObject("LoadingScreenCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& screen =
            ui.Rect("LoadingScreen", {0.5f, 0.5f}, {}, {1080, 1920}, &canvas).gameObject();
        ui.Rect("Image", {0.5f, 0.5f}, {}, {100, 100}, &screen);
        ui.Rect("BadConnectionImage", {0.5f, 0.5f}, {}, {100, 100}, &screen);
        loading = &ui.world.CreateObject("GameManager").AddComponent<game::LoadingScreen>();
        loading->Init();
    }
    // Find passes over inactive objects, so a null result means hidden as well as absent.
    bool Shown(const char* path) const { return ui.world.Find(path) != nullptr; }
    bool ScreenUp() const { return Shown("LoadingScreenCanvas/LoadingScreen"); }
    bool Notice() const { return Shown("LoadingScreenCanvas/LoadingScreen/BadConnectionImage"); }
    bool Spinner() const { return Shown("LoadingScreenCanvas/LoadingScreen/Image"); }

    UiWorld ui;
    game::LoadingScreen* loading = nullptr;
    int timeouts = 0;
};

TEST_F(LoadingOverlayTest, InitHidesTheScreenWithItsLoadingPictureReady) {
    EXPECT_FALSE(ScreenUp());
    loading->SetLoading(10, nullptr);
    EXPECT_TRUE(ScreenUp());
    EXPECT_TRUE(Spinner());
    EXPECT_FALSE(Notice());
}

TEST_F(LoadingOverlayTest, ATimeOutRunsOnceAfterItsRealSecondsEvenWhilePausedAndLeavesTheScreenUp) {
    ui.world.time.timeScale = 0;  // the game is paused: game time stands still
    loading->SetLoading(10, [this] { ++timeouts; });
    // 9.9 s and then 0.2 s more put the checks on either side of the 10 s limit.
    ui.Seconds(9.9);
    EXPECT_EQ(timeouts, 0);
    ui.Seconds(0.2);
    EXPECT_EQ(timeouts, 1);
    ui.Seconds(20);
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(ScreenUp()) << "only SetDone takes the screen away";
}

TEST_F(LoadingOverlayTest, SetDoneBeforeTheTimeOutCallsItOff) {
    loading->SetLoading(10, [this] { ++timeouts; });
    ui.Seconds(5);
    loading->SetDone();
    EXPECT_FALSE(ScreenUp());
    ui.Seconds(30);
    EXPECT_EQ(timeouts, 0);
}

TEST_F(LoadingOverlayTest, ASecondWaitReplacesTheFirstSoOnlyItsTimeOutRuns) {
    int first = 0;
    loading->SetLoading(3, [&first] { ++first; });
    ui.Seconds(1);
    loading->SetLoading(10, [this] { ++timeouts; });
    loading->SetDone();
    // Long enough for both limits, 3 s and 10 s, to pass, so either callback would have shown
    // itself if still pending.
    ui.Seconds(30);
    EXPECT_EQ(first, 0) << "the earlier wait's time-out belongs to a wait that is over";
    EXPECT_EQ(timeouts, 0);
}

TEST_F(LoadingOverlayTest, TheBadConnectionNoticeLastsTwoRealSecondsWhilePausedThenRunsItsAction) {
    int after = 0;
    loading->SetLoading(10, [this] { ++timeouts; });
    ui.world.time.timeScale = 0;
    loading->SetBadConnection([&after] { ++after; });
    EXPECT_TRUE(Notice());
    EXPECT_FALSE(Spinner());
    ui.Seconds(1.9);
    EXPECT_TRUE(ScreenUp());
    EXPECT_EQ(after, 0);
    ui.Seconds(0.2);
    EXPECT_FALSE(ScreenUp());
    EXPECT_EQ(after, 1);
    ui.Seconds(20);
    EXPECT_EQ(timeouts, 0) << "the notice's SetDone calls off the wait it replaced";
}

TEST_F(LoadingOverlayTest, TheNoticeTakesThePlaceOfTheWaitAndSetDoneCallsItOffToo) {
    int after = 0;
    loading->SetLoading(1, [this] { ++timeouts; });
    loading->SetBadConnection([&after] { ++after; });
    // Three seconds outlast both the 1 s wait and the 2 s notice, so only the notice's action may
    // have run.
    ui.Seconds(3);
    EXPECT_EQ(timeouts, 0) << "the notice ended the wait it replaced";
    EXPECT_EQ(after, 1);

    loading->SetLoading(5, [this] { ++timeouts; });
    loading->SetBadConnection([&after] { ++after; });
    ui.Seconds(1);
    loading->SetDone();
    // Six seconds after the start, both the 5 s wait and the 2 s notice would be over. The count
    // of 1 is left from the first half.
    ui.Seconds(5);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(timeouts, 0);
}

TEST_F(LoadingOverlayTest, ANewLoadOfTheGameSceneCallsOffAWaitOfTheOldOne) {
    loading->SetLoading(2, [this] { ++timeouts; });
    // A second Init on the same component stands for the scene being loaded again: it must drop
    // the pending wait and hide the screen.
    loading->Init();
    ui.Seconds(3);
    EXPECT_EQ(timeouts, 0);
    EXPECT_FALSE(ScreenUp());
}

TEST_F(LoadingOverlayTest, WithoutItsObjectsTheWaitsStillKeepTheirTime) {
    // This world has no canvas, screen or pictures, so showing the overlay must do without them
    // while the timer still runs.
    UiWorld bare;
    auto& screen = bare.world.CreateObject("GameManager").AddComponent<game::LoadingScreen>();
    screen.Init();
    int ran = 0;
    screen.SetLoading(1, [&ran] { ++ran; });
    bare.Seconds(1.1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
