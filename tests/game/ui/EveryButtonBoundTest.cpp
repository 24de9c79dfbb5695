// No button of the game is a dead end: in every scene and on every screen of the game scene, each
// button a player can see has something bound to its click besides the press sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/game/bonuses/BonusGame.h"
#include "game/core/GameManager.h"

namespace {

using game::BonusType;

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::Transform* t = o.transform.parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Fails the test for every shown button (its whole branch active) that nothing listens to.
void ExpectAllBound(const FlowGame& game, const std::string& screen) {
    int shown = 0;
    for (engine::Button* b : game.world().FindObjectsOfType<engine::Button>(true)) {
        if (!b->gameObject().activeInHierarchy()) continue;
        ++shown;
        if (b->listenerCount() == 0)
            ADD_FAILURE() << screen << ": " << PathOf(b->gameObject()) << " has no handler";
    }
    EXPECT_GT(shown, 0) << screen << " shows no button at all";
}

TEST(EveryButtonBoundTest, TheMenuPlayPauseGameOverAndTheOverlays) {
    BonusGame game;
    game.Frames(3);
    game::GameManager& gm = game.gm();
    ExpectAllBound(game, "main menu");
    ASSERT_TRUE(game.Press("PlayButton"));
    ExpectAllBound(game, "play");
    ASSERT_TRUE(game.Press("PauseButton"));
    ExpectAllBound(game, "pause");
    ASSERT_TRUE(game.Press("MenuButton"));
    ASSERT_TRUE(game.PlayAndLose());
    ASSERT_TRUE(game.Shown("ExtraLifeCanvas"));
    ExpectAllBound(game, "revive offer");
    ASSERT_TRUE(game.Press("SkipExtraLifeButton"));
    game.Frames(2);
    ASSERT_TRUE(game.Shown("GameOverCanvas"));
    ExpectAllBound(game, "game over");
    ASSERT_TRUE(game.Press("BackButton"));

    game.Own(BonusType::WATCHER, 1);
    game.Own(BonusType::EXTRA_LIFE, 1);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Shown("WatcherButton"));
    ExpectAllBound(game, "watcher offer");
    game.Seconds(3.5);
    game.LoseBall();
    ASSERT_TRUE(game.Shown("ExtraLifeButton"));
    ExpectAllBound(game, "revive offer with a life owned");
    game.Seconds(6);
    ASSERT_TRUE(game.Press("BackButton"));

    gm.ShowWheel();
    game.Frames(2);
    ExpectAllBound(game, "wheel");
    gm.EndWheel();
    gm.ShowDailyBonus();  // its tiles pop in, then the dialog with the two rewards
    game.Seconds(10);
    ExpectAllBound(game, "daily bonus end");
}

TEST(EveryButtonBoundTest, TheTutorial) {
    BonusGame game(false);
    game.Frames(3);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Shown("SkipTutorialButton"));
    ExpectAllBound(game, "tutorial");
}

TEST(EveryButtonBoundTest, TheSecondaryScenes) {
    BonusGame game;
    game.Frames(3);
    for (const char* scene : {"ShopScene", "ShopSceneBackground", "ChallengeScene"}) {
        game.world().LoadScene(scene);
        game.Frames(3);
        ASSERT_EQ(game.world().activeScene(), scene);
        ExpectAllBound(game, scene);
    }
}

}  // namespace
