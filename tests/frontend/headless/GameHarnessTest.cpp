// The game harness other tests build on: it boots the real game, presses by name, and a reboot
// is a second run of the game on the same data.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "engine/ui/Button.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(GameHarnessTest, BootsTheGameSceneOnAFreshDataFolder) {
    GameHarness game;
    EXPECT_EQ(game.world().activeScene(), "GameScene");
    EXPECT_TRUE(game.store().Persistent());
    EXPECT_EQ(game.store().File(), game.dataDir() / "player.db");
    EXPECT_NE(game.Find("PlayButton"), nullptr);
    const double before = game.world().time.unscaledTime;
    game.Frames(3);
    game.Seconds(0.5);
    EXPECT_NEAR(game.world().time.unscaledTime - before, 3.0 / 60 + 0.5, 1e-9);
}

TEST(GameHarnessTest, PressFailsTheTestForAMissingOrLockedButton) {
    GameHarness game;
    EXPECT_NONFATAL_FAILURE(game.Press("NoSuchButton"), "no object \"NoSuchButton\"");
    engine::Button* play = game.Find("PlayButton")->GetComponent<engine::Button>();
    ASSERT_NE(play, nullptr);
    play->interactable = false;
    EXPECT_NONFATAL_FAILURE(game.Press("PlayButton"), "not interactable");
}

TEST(GameHarnessTest, RebootIsASecondRunOnTheSameData) {
    GameHarness game;
    const std::filesystem::path folder = game.dataDir();
    game.store().SetInt("harness_probe", 7);
    game.Frames(2);
    game.Reboot();
    EXPECT_EQ(game.dataDir(), folder);
    EXPECT_EQ(game.world().time.frameCount, 0);
    EXPECT_EQ(game.world().activeScene(), "GameScene");
    EXPECT_EQ(game.store().GetInt("harness_probe", 0), 7);
    EXPECT_TRUE(game.store().Persistent());  // the first run let go of the file
}

TEST(GameHarnessTest, TheTemporaryDataFolderGoesWithTheHarness) {
    std::filesystem::path folder;
    {
        GameHarness game;
        folder = game.dataDir();
        EXPECT_TRUE(std::filesystem::exists(folder / "player.db"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
