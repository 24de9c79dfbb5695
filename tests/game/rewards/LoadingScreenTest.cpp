// The loading overlay the wheel waits behind: a time-out runs only for the latest request and
// never after SetDone, and the bad-connection notice runs on real time, paused game or not.
#include <gtest/gtest.h>

#include "tests/game/PresentationWorld.h"
#include "game/ui/LoadingScreen.h"

namespace {

// Builds the small canvas tree the overlay lives in, then starts the component on it. Each test
// makes a request, moves world time on by hand and reads counters that the callbacks raise, so a
// callback that runs twice, or for a request already replaced, shows up as a wrong count.
class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        overlay = &w.Ui("LoadingScreenCanvas", *w.canvas);
        engine::GameObject& screen = w.Ui("LoadingScreen", *overlay);
        w.Ui("Image", screen);
        w.Ui("BadConnectionImage", screen);
        loading = &w.central->AddComponent<game::LoadingScreen>();
        loading->Init();
    }
    // The path must exist, as the result is used unchecked. A hidden parent makes its children
    // read as not shown.
    bool Shown(const char* path) { return w.world.Find(path, true)->activeInHierarchy(); }

    PresentationWorld w;
    engine::GameObject* overlay = nullptr;
    game::LoadingScreen* loading = nullptr;
};

TEST_F(LoadingScreenTest, OnlyTheLatestRequestTimesOutAndDoneCancelsIt) {
    EXPECT_FALSE(Shown("LoadingScreenCanvas/LoadingScreen"));
    int first = 0, second = 0;
    loading->SetLoading(10, [&] { ++first; });
    w.Seconds(5);
    loading->SetLoading(10, [&] { ++second; });
    EXPECT_TRUE(Shown("LoadingScreenCanvas/LoadingScreen"));
    // 11 seconds after the first request, which would have run out at 10, but only 6 into the
    // second.
    w.Seconds(6);
    EXPECT_EQ(first, 0) << "the earlier wait was stopped";
    EXPECT_EQ(second, 0);
    w.Seconds(5);
    EXPECT_EQ(second, 1);

    loading->SetLoading(10, [&] { ++first; });
    w.Seconds(3);
    loading->SetDone();
    EXPECT_FALSE(Shown("LoadingScreenCanvas/LoadingScreen"));
    // 15 seconds since the request, well past its 10.
    w.Seconds(12);
    EXPECT_EQ(first, 0);
}

TEST_F(LoadingScreenTest, TheBadConnectionNoticeShowsForTwoSecondsOfRealTime) {
    int after = 0;
    loading->SetLoading(10, {});
    // Scaled time stands still from here, so only a wait on real time can end the notice.
    w.world.time.timeScale = 0;  // a paused game
    loading->SetBadConnection([&] { ++after; });
    EXPECT_TRUE(Shown("LoadingScreenCanvas/LoadingScreen/BadConnectionImage"));
    EXPECT_FALSE(Shown("LoadingScreenCanvas/LoadingScreen/Image"));
    w.Seconds(1.9);
    EXPECT_EQ(after, 0);
    // 1.9 and 0.2 make 2.1 seconds, so the two checks close in on the two-second mark.
    w.Seconds(0.2);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(Shown("LoadingScreenCanvas/LoadingScreen"));
    w.Seconds(10);
    EXPECT_EQ(after, 1) << "the stopped time-out of the first request never runs";
}

}  // namespace
