// The real game in an off-screen window that is resized while a game runs: the window's new size
// reaches the world, the walls move out to the new edges with the ball still in play, and the
// picture shows the right wall at the window's right edge, not in the middle of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/sdl/RealGameWindow.h"
#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace {

class ResizedWindow : public ::testing::Test, protected sdltest::RealGameWindow {
protected:
    void SetUp() override {
        store.SetInt("playedBefore", 1);  // no tutorial: straight into a game
        ASSERT_TRUE(Open(540, 960));
    }
    game::GameBar& Wall(const char* tag) { return *game::Manager<game::GameBarManager>()->GetGameBar(tag); }
};

TEST_F(ResizedWindow, InPlayTheWallsMoveToTheNewEdgesAndTheGameGoesOn) {
    game::GameManager& gm = *game::Controller();
    gm.StartGame();
    Frames(5);
    ASSERT_TRUE(gm.gameStarted);

    SDL_SetWindowSize(app->window(), 1280, 720);
    Frames(2);
    ASSERT_EQ(world.screen.width, 1280) << "the window's new size reaches the world";
    ASSERT_EQ(world.screen.height, 720);
    EXPECT_TRUE(gm.gameStarted) << "the resize lost no ball";
    const engine::Rect area = game::BarScaler::SafeArea(world);
    EXPECT_NEAR(Wall("barRight").GetXMax(), area.xMax(), 1e-3f);
    EXPECT_NEAR(Wall("barLeft").GetXMin(), area.x, 1e-3f);

    // In the picture, once the start's fade is over: the right wall's glow stands at the right
    // edge; where the old narrow arena's wall was is dark sky.
    Frames(40);
    const std::string path = sdltest::TempPath("wide.png").string();
    ASSERT_TRUE(app->SaveScreenshot(path));
    const sdltest::Picture shot(path);
    ASSERT_EQ(shot.width, 1280);
    const int midY = 360;
    const int edge = shot.CountBright(1280 - 14, midY - 100, 14, 200, 400);
    EXPECT_GT(edge, 200) << "the right wall at the window's right edge";
    const int oldWall = static_cast<int>(640 + 2.8125f * 72) - 10;  // the 540x960 arena's right wall
    EXPECT_LT(shot.CountBright(oldWall, midY - 100, 20, 200, 400), edge / 4) << "no wall left in the middle";
}

}  // namespace
