// P and the Space bar on a desktop: they pause play and resume it as the screen's pause and
// resume buttons do, countdown included, and do nothing where those buttons are not shown.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/GameHarness.h"

namespace {

class PauseKey : public ::testing::Test {
protected:
    game::GameManager& gm() const { return *game::Controller(); }
    bool Shown(const char* name) const {
        engine::GameObject* o = game.Find(name);
        return o && o->activeInHierarchy();
    }
    void Press() {
        game.runner().PauseKey();
        game.Frames(1);
    }
    void Play() {
        game.store().SetInt("playedBefore", 1);
        ASSERT_TRUE(game.Press("PlayButton"));
        for (int i = 0; i < 600 && !gm().gameStarted; ++i) game.Frames(1);
        ASSERT_TRUE(gm().gameStarted);
    }

    GameHarness game;
};

TEST_F(PauseKey, PausesPlayAndResumesItAfterTheCountdown) {
    Play();
    Press();
    EXPECT_TRUE(gm().paused);
    EXPECT_TRUE(Shown("PauseCanvas"));
    EXPECT_EQ(game.world().time.timeScale, 0);

    Press();  // resume: the countdown runs, the game waits for it
    EXPECT_FALSE(Shown("PauseCanvas"));
    EXPECT_TRUE(gm().paused);
    Press();  // a press during the countdown is no second pause
    EXPECT_FALSE(Shown("PauseCanvas"));
    game.Seconds(3.5);
    EXPECT_FALSE(gm().paused);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_EQ(game.world().time.timeScale, 1);

    Press();
    EXPECT_TRUE(gm().paused) << "and again";
}

TEST_F(PauseKey, DoesNothingOnTheMenu) {
    game.Frames(5);
    Press();
    EXPECT_FALSE(gm().paused);
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_FALSE(Shown("PauseCanvas"));
    EXPECT_TRUE(Shown("MainMenuCanvas"));
}

}  // namespace
