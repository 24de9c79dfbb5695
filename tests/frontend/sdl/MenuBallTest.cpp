// The main menu drawn by the real renderer: the ball that bounces behind the menu stays behind
// every element of it (the round buttons and the timed pills hide it as the panels do), and the night sky's stars are drawn at the window's resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/sdl/RealGameWindow.h"
#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BallScript.h"
#include "game/ui/Starfield.h"

namespace {

class RealMenu : public ::testing::TestWithParam<std::pair<int, int>>, protected sdltest::RealGameWindow {
protected:
    void SetUp() override { ASSERT_TRUE(Open(GetParam().first, GetParam().second)); }
    sdltest::Picture Shot() {
        // The parameterised test's name holds a '/', so the file is named after the window.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("qv_menu_" + std::to_string(::getpid()) + "_" + std::to_string(world.screen.width) + ".png"))
                                     .string();
        EXPECT_TRUE(app->SaveScreenshot(path));
        return sdltest::Picture(path);
    }
    // Holds the menu ball still at a screen pixel (picture coordinates).
    void PutBallAt(std::pair<int, int> pixel) {
        engine::GameObject* ball = world.Find("Ball");
        auto* script = ball->GetComponent<game::BallScript>();
        script->velocity = {};
        script->speed = 0;
        const engine::Vec3 at = world.MainCamera()->ScreenToWorldPoint(
            {static_cast<float>(pixel.first), static_cast<float>(world.screen.height - pixel.second), 0});
        ball->GetComponent<engine::Rigidbody2D>()->Teleport(at.xy());
        Frames(2);
    }
};

TEST_P(RealMenu, TheBallPassesBehindEveryOpaqueMenuElement) {
    // On open sky the ball shows: the ball is really where the test puts it.
    const std::pair<int, int> sky{world.screen.width / 2, world.screen.height * 3 / 4};
    const int skyBefore = Shot().At(sky.first, sky.second).Brightness();
    PutBallAt(sky);
    ASSERT_GT(Shot().At(sky.first, sky.second).Brightness(), skyBefore + 300);

    // Each element with a spot of its face clear of its icon and text, as fractions of its
    // rectangle from the lower left: the round buttons and the timed pills are faces too.
    struct Probe {
        const char* name;
        float x, y;
    };
    for (const Probe& probe : {Probe{"PlayButton", 0.5f, 0.15f}, Probe{"CoinsPanel", 0.5f, 0.15f},
                               Probe{"LoadingImage", 0.5f, 0.15f}, Probe{"ShopButton", 0.5f, 0.15f},
                               Probe{"ChallengeButton", 0.5f, 0.15f}, Probe{"DailyBonusButton", 0.307f, 0.5f},
                               Probe{"WheelButton", 0.307f, 0.5f}}) {
        const char* name = probe.name;
        SCOPED_TRACE(name);
        const engine::Rect r = world.Find(name)->GetComponent<engine::RectTransform>()->screenRect;
        const std::pair<int, int> at{static_cast<int>(r.x + r.width * probe.x),
                                     world.screen.height - static_cast<int>(r.y + r.height * probe.y)};
        PutBallAt({at.first, world.screen.height - 2});
        const sdltest::Pixel without = Shot().At(at.first, at.second);
        PutBallAt(at);
        const sdltest::Pixel with = Shot().At(at.first, at.second);
        // A white ball over the element would turn the pixel white; behind it, at most the
        // element's own translucency lets a little through.
        EXPECT_LT(std::abs(with.Brightness() - without.Brightness()), 120) << "without the ball " << without.r << ","
                                                                           << without.g << "," << without.b;
    }
}

TEST_P(RealMenu, StarsAreSpriteDotsAtTheWindowsResolutionCoveringTheScreen) {
    auto* sky = world.FindObjectOfType<game::Starfield>();
    ASSERT_NE(sky, nullptr);
    ASSERT_GT(sky->starCount(), 0);
    const engine::Transform& field = sky->transform();
    int quadrants[4] = {};
    for (engine::Transform* star : field.children()) {
        const auto* rect = star->gameObject().GetComponent<engine::RectTransform>();
        const auto* image = star->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image->sprite, nullptr);
        // Drawn no larger than the star picture itself: never a small picture scaled up.
        EXPECT_LE(rect->screenRect.width, image->sprite->width);
        EXPECT_LE(rect->screenRect.height, image->sprite->height);
        const engine::Vec2 c = rect->screenRect.center();
        ++quadrants[(c.x > world.screen.width / 2 ? 1 : 0) + (c.y > world.screen.height / 2 ? 2 : 0)];
    }
    for (int q : quadrants) EXPECT_GT(q, 5) << "stars in every quarter of the window";
    // The same density at every window shape: stars per million pixels of canvas.
    const double area = static_cast<double>(world.screen.width) * world.screen.height;
    EXPECT_GT(sky->starCount() / area * 1e6, 150);
    EXPECT_LT(sky->starCount() / area * 1e6, 1500);
}

INSTANTIATE_TEST_SUITE_P(Windows, RealMenu,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{360, 640}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
