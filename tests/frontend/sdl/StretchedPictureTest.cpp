// Pictures drawn at one size frame after frame are kept stretched and copied unscaled. The real
// menu and a game in play must look exactly as when every picture is stretched as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "RealGameWindow.h"
#include "SdlTestWorld.h"
#include "frontend/sdl/SdlRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace {

// The world as it stands drawn twice, with and without the kept pictures; how many pixels differ.
int DifferingPixels(sdltest::RealGameWindow& w) {
    frontend::SdlRenderer& renderer = w.app->renderer();
    EXPECT_GT(renderer.stretchedPictures(), 3u) << "pictures are kept stretched";
    frontend::SdlRenderer::Pixels kept, fresh;
    renderer.KeepStretched(true);
    renderer.Render(w.world);
    EXPECT_TRUE(renderer.ReadBack(kept));
    renderer.KeepStretched(false);
    renderer.Render(w.world);
    EXPECT_TRUE(renderer.ReadBack(fresh));
    renderer.KeepStretched(true);
    EXPECT_EQ(kept.rgba.size(), fresh.rgba.size());
    int differing = 0;
    for (size_t i = 0; i + 3 < std::min(kept.rgba.size(), fresh.rgba.size()); i += 4)
        differing += std::memcmp(&kept.rgba[i], &fresh.rgba[i], 4) != 0;
    return differing;
}

TEST(StretchedPictureTest, TheMenuAndPlayLookTheSameFromKeptPictures) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        sdltest::RealGameWindow w;
        w.store.SetInt("playedBefore", 1);
        ASSERT_TRUE(w.Open(width, height));
        w.Frames(30);
        EXPECT_EQ(DifferingPixels(w), 0) << "menu at " << width << "x" << height;
        game::Controller()->StartGame();
        w.Frames(200);
        EXPECT_EQ(DifferingPixels(w), 0) << "play at " << width << "x" << height;
    }
}

}  // namespace
