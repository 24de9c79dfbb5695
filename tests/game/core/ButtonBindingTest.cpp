// The controller binds the scene's buttons by name after every load; one that is missing is named
// in the log instead of being passed over in silence.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/LogCapture.h"
#include "game/core/ObjectNames.h"
#include "tests/game/PlayWorld.h"
#include "tests/support/GameHarness.h"

namespace {

std::string Missing(const char* scene, const char* button) {
    return std::string(scene) + " has no button " + button + ": pressing it does nothing";
}

}  // namespace

TEST(ButtonBinding, EachMissingButtonOfTheGameSceneIsNamedOnce) {
    LogCapture log;
    play_test::PlayWorld game;  // a game scene with the arena and labels, but no buttons
    for (const char* button : {game::names::PlayButton, game::names::ShopButton, game::names::BackgroundButton,
                               game::names::ChallengeButton, game::names::BackButton, game::names::ReplayButton,
                               game::names::PauseButton, game::names::ResumeButton, game::names::ShareButton})
        EXPECT_EQ(log.Count(Missing("GameScene", button)), 1) << button;
}

TEST(ButtonBinding, TheRealScenesHaveEveryButtonTheControllerBinds) {
    LogCapture log;
    GameHarness game;
    game.world().LoadScene("ShopScene");
    game.Frames(2);
    ASSERT_EQ(game.world().activeScene(), "ShopScene");
    game.world().LoadScene("GameScene");
    game.Frames(2);
    EXPECT_FALSE(log.Contains(" has no button ")) << (log.lines.empty() ? "" : log.lines.front());
}
