// The game blends stretched pictures into the window itself instead of leaving it to SDL's slow
// tinted copies; it must give SDL's very pixels. Every case against SDL on a real software window,
// to the last bit of the window's memory, and the real menu and play (with an event box's
// breathing glows) drawn both ways.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RealGameWindow.h"
#include "SoftwareWindow.h"
#include "frontend/sdl/PixelBlender.h"
#include "frontend/sdl/SdlRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/GameEventManager.h"

namespace {

using sdltest::Differing;

constexpr int WINDOW_W = 160, WINDOW_H = 120;

uint32_t Next(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 7;
}

// A software window of WINDOW_W x WINDOW_H.
struct SoftwareWindow : sdltest::SoftwareWindow {
    SoftwareWindow() : sdltest::SoftwareWindow(WINDOW_W, WINDOW_H) {}
};

struct Placement {
    int x, y, w, h;
};

// SDL's copy of `picture` (bytes of `format`) at `at`, unscaled, as the game's batch hands it over.
void DrawWithSdl(SDL_Renderer* renderer, const std::vector<uint8_t>& picture, uint32_t format, Placement at,
                 frontend::Rgba tint, frontend::Blend blend) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, at.w, at.h);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, picture.data(), at.w * 4);
    SDL_SetTextureBlendMode(texture, blend == frontend::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
    const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y), x1 = x0 + static_cast<float>(at.w),
                y1 = y0 + static_cast<float>(at.h);
    const SDL_Vertex v[4] = {{{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}}, {{x1, y0}, c, {1, 0}}, {{x0, y0}, c, {0, 0}}};
    const int quad[6] = {1, 2, 3, 1, 3, 0};
    SDL_RenderGeometry(renderer, texture, v, 4, quad, 6);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
}

TEST(PixelBlenderTest, BlendsEveryKindOfCopyAsSdlDoesToTheLastBit) {
    SoftwareWindow window;
    ASSERT_NE(window.renderer, nullptr) << SDL_GetError();
    frontend::PixelBlender blender(window.renderer);
    const uint32_t formats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888};
    const frontend::Rgba tints[] = {{255, 255, 255, 255}, {39, 232, 245, 255}, {255, 255, 255, 15}, {255, 204, 83, 18}, {5, 5, 15, 255}, {0, 0, 0, 77}, {255, 255, 255, 0}, {255, 255, 255, 254}};
    const Placement placements[] = {{3, 5, 1, 1}, {10, 7, 5, 3}, {0, 0, 33, 17}, {40, 30, 64, 50}, {-4, -3, 20, 12}, {150, 110, 20, 20}, {-9, 100, 11, 30}};
    uint32_t seed = 99;
    std::vector<uint32_t> under(WINDOW_W * WINDOW_H);
    for (uint32_t format : formats) {
        ASSERT_TRUE(blender.Ready(format)) << SDL_GetPixelFormatName(format);
        for (frontend::Blend blend : {frontend::Blend::Alpha, frontend::Blend::Add})
            for (const frontend::Rgba& tint : tints)
                for (const Placement& at : placements) {
                    std::vector<uint8_t> picture(static_cast<size_t>(at.w) * at.h * 4);
                    for (size_t i = 0; i < picture.size(); ++i) {
                        picture[i] = static_cast<uint8_t>(Next(seed));
                        // Alpha: often none or full, as in the game's pictures, else anything.
                        if (i % 4 == 3 && Next(seed) % 3 == 0) picture[i] = Next(seed) % 2 ? 255 : 0;
                    }
                    for (uint32_t& w : under) w = Next(seed) ^ Next(seed) << 16;
                    window.SetWords(under);
                    DrawWithSdl(window.renderer, picture, format, at, tint, blend);
                    const std::vector<uint32_t> bySdl = window.Words();
                    window.SetWords(under);
                    ASSERT_TRUE(blender.Blend(picture.data(), format, at.w, at.h, at.x, at.y, tint, blend));
                    const std::string what = std::string(SDL_GetPixelFormatName(format)) +
                                             (blend == frontend::Blend::Add ? " add" : " blend") + " tint " +
                                             std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
                                             std::to_string(tint.b) + "," + std::to_string(tint.a) + " at " +
                                             std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                                             std::to_string(at.w) + "x" + std::to_string(at.h);
                    EXPECT_EQ(Differing(window.Words(), bySdl), 0) << what;
                    if (!frontend::PixelBlender::Preparable(tint, blend)) continue;
                    // The same picture prepared for this tint, then blended: SDL's pixels again.
                    std::vector<uint8_t> prepared = picture;
                    frontend::PixelBlender::Prepare(prepared.data(), format, at.w, at.h, tint, blend);
                    window.SetWords(under);
                    ASSERT_TRUE(blender.BlendPrepared(prepared.data(), at.w, at.h, at.x, at.y, blend));
                    EXPECT_EQ(Differing(window.Words(), bySdl), 0) << what << ", prepared";
                }
    }
    EXPECT_GT(blender.blends(), 0);
}

TEST(PixelBlenderTest, DrawsNothingWhileTheRendererDrawsIntoATexture) {
    SoftwareWindow window;
    ASSERT_NE(window.renderer, nullptr) << SDL_GetError();
    frontend::PixelBlender blender(window.renderer);
    SDL_Texture* target =
        SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 16, 16);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(window.renderer, target);
    EXPECT_FALSE(blender.Ready(SDL_PIXELFORMAT_RGBA32)) << "it cannot check itself on a texture";
    SDL_SetRenderTarget(window.renderer, nullptr);
    EXPECT_TRUE(blender.Ready(SDL_PIXELFORMAT_RGBA32)) << "checked once it draws into the window";
    EXPECT_FALSE(blender.Ready(SDL_PIXELFORMAT_RGB565)) << "a format it does not know";

    const std::vector<uint32_t> before = window.Words();
    const std::vector<uint8_t> picture(8 * 8 * 4, 200);
    SDL_SetRenderTarget(window.renderer, target);
    EXPECT_FALSE(blender.Blend(picture.data(), SDL_PIXELFORMAT_RGBA32, 8, 8, 2, 2, {255, 255, 255, 255},
                               frontend::Blend::Alpha));
    SDL_SetRenderTarget(window.renderer, nullptr);
    EXPECT_EQ(window.Words(), before);
    EXPECT_EQ(blender.blends(), 0);
    SDL_DestroyTexture(target);
}

// Frames the game draws the same way from before a picture is prepared for its tint until after.
constexpr int PREPARED_AFTER = 40;

// The world drawn as it stands by the game's own blending and by SDL's; the pixels that differ.
// The game's is drawn twice (a picture's first frame at a size, stretched afresh, then kept), or
// with `prepared` many times (kept pictures prepared for their tints); each is compared.
std::vector<int> DifferingFromSdl(sdltest::RealGameWindow& w, bool prepared) {
    frontend::SdlRenderer& renderer = w.app->renderer();
    std::vector<frontend::SdlRenderer::Pixels> mine(2);
    frontend::SdlRenderer::Pixels bySdl;
    renderer.BlendOwn(true);
    renderer.Render(w.world);
    EXPECT_TRUE(renderer.ReadBack(mine[0]));
    for (int i = 0; i < (prepared ? PREPARED_AFTER : 1); ++i) renderer.Render(w.world);
    EXPECT_TRUE(renderer.ReadBack(mine[1]));
    renderer.BlendOwn(false);
    renderer.Render(w.world);
    EXPECT_TRUE(renderer.ReadBack(bySdl));
    renderer.BlendOwn(true);
    std::vector<int> differing;
    for (const frontend::SdlRenderer::Pixels& p : mine) {
        EXPECT_EQ(p.rgba.size(), bySdl.rgba.size());
        int n = 0;
        for (size_t i = 0; i + 3 < std::min(p.rgba.size(), bySdl.rgba.size()); i += 4)
            n += std::memcmp(&p.rgba[i], &bySdl.rgba[i], 4) != 0;
        differing.push_back(n);
    }
    return differing;
}

// Frames of the game, each drawn both ways (the last one long enough for pictures to be
// prepared); the game's own blending, prepared pictures too, must really have been used.
void ExpectTheSameFrames(sdltest::RealGameWindow& w, const std::string& what, int frames) {
    frontend::SdlRenderer& renderer = w.app->renderer();
    const int blendsBefore = renderer.ownBlends(), preparedBefore = renderer.preparedBlends();
    for (int i = 0; i < frames; ++i) {
        w.Frames(1);
        const bool prepared = i == frames - 1;
        const std::vector<int> differing = DifferingFromSdl(w, prepared);
        EXPECT_EQ(differing[0], 0) << what << ", frame " << i << ", pictures stretched this frame";
        EXPECT_EQ(differing[1], 0) << what << ", frame " << i << (prepared ? ", prepared pictures" : ", kept pictures");
    }
    EXPECT_GT(renderer.ownBlends() - blendsBefore, frames * 4) << what << ": the game blended pictures itself";
    EXPECT_GT(renderer.preparedBlends() - preparedBefore, 4) << what << ": prepared pictures were blended";
    EXPECT_GT(renderer.stretchedPictures(), 3u) << what << ": pictures are kept";
}

TEST(PixelBlenderTest, TheMenuPlayAndAnEventBoxLookTheSameBlendedByTheGame) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        sdltest::RealGameWindow w;
        w.store.SetInt("playedBefore", 1);
        w.store.SetInt("gameCount_skip", 0);
        ASSERT_TRUE(w.Open(width, height));
        w.Frames(20);
        ExpectTheSameFrames(w, "menu at " + size, 6);
        game::Controller()->StartGame();
        w.Frames(120);
        ExpectTheSameFrames(w, "play at " + size, 6);
        game::Controller()->gameEventManager->SpawnEventBox();
        w.Frames(20);
        ExpectTheSameFrames(w, "event box at " + size, 10);
    }
}

}  // namespace
