// What the renderer holds on to between frames: the textures pictures are stretched into for a
// single draw stay near the size of the largest such picture and go once unused, and sprite
// textures no frame has drawn for three seconds go. Every picture still looks as SDL draws it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "SdlTestWorld.h"
#include "SoftwareWindow.h"
#include "frontend/sdl/GeometryBatch.h"
#include "frontend/sdl/TextureCache.h"

namespace {

constexpr int SIDE = 640;  // a picture of up to an eighth of the window is stretched for its draw

struct Window : sdltest::SoftwareWindow {
    Window() : sdltest::SoftwareWindow(SIDE, SIDE) {}
};

struct Box {
    int x, y, w, h;
};

// A picture of noise with every kind of alpha, as the game's glows and bars have.
SDL_Texture* NoisePicture(SDL_Renderer* renderer) {
    constexpr int SIZE = 64;
    std::vector<uint8_t> px(SIZE * SIZE * 4);
    uint32_t seed = 7;
    for (uint8_t& b : px) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 13);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE);
    if (t) SDL_UpdateTexture(t, nullptr, px.data(), SIZE * 4);
    return t;
}

// One frame of `boxes`, each the whole picture stretched over it, tinted and blended.
std::vector<uint32_t> DrawFrame(Window& window, frontend::GeometryBatch& batch, SDL_Texture* picture,
                                const std::vector<Box>& boxes) {
    SDL_SetRenderDrawColor(window.renderer, 20, 30, 60, 255);
    SDL_RenderClear(window.renderer);
    batch.ResetDrawCalls();
    batch.Use(picture, frontend::Blend::Alpha);
    constexpr engine::Vec2 UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Box& b : boxes) {
        const float x0 = static_cast<float>(b.x), y0 = static_cast<float>(b.y), x1 = x0 + static_cast<float>(b.w),
                    y1 = y0 + static_cast<float>(b.h);
        const engine::Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        batch.AddQuad(corners, UV, {230, 200, 255, 190});
    }
    batch.Flush();
    return window.Words();
}

// A tall thin picture and a wide flat one, both at sizes new every frame (a breathing glow, a bar
// growing): each is stretched for its draw.
std::vector<Box> TallAndWide(int frame) {
    const int grow = frame % 10;
    return {{10, 20, 40, 380 + grow}, {100, 30, 380 + grow, 100}};
}

// A window, the noise picture, and two batches drawing it: the game's, and one that leaves every
// picture to SDL (what the game's must match).
struct Batches {
    Window window;
    SDL_Texture* picture = NoisePicture(window.renderer);
    frontend::GeometryBatch game{window.renderer}, sdl{window.renderer};
    Batches() {
        sdl.BlendOwn(false);
        sdl.KeepStretched(false);
    }
    ~Batches() {
        if (picture) SDL_DestroyTexture(picture);
    }
};

TEST(RendererMemoryTest, PicturesStretchedForOneDrawNeedNoScratchTheSizeOfThemAll) {
    Batches b;
    ASSERT_NE(b.window.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(b.picture, nullptr);
    auto& [window, picture, game, sdl] = b;
    const long long largest = 389LL * 100;
    for (int frame = 0; frame < 30; ++frame) {
        const std::vector<uint32_t> expected = DrawFrame(window, sdl, picture, TallAndWide(frame));
        ASSERT_EQ(DrawFrame(window, game, picture, TallAndWide(frame)), expected) << "frame " << frame;
    }
    EXPECT_GT(game.ownBlends(), 30) << "the pictures were stretched for their draws and blended by the game";
    EXPECT_GT(game.scratchPixels(), 0u);
    // Grown to the box of both it would hold 389 x 389 pixels, four times the larger picture.
    EXPECT_LE(static_cast<long long>(game.scratchPixels()), 2 * largest);

    // A while without such pictures and the scratch is gone; the next one draws as before.
    for (int frame = 0; frame < 400; ++frame) DrawFrame(window, game, picture, {});
    EXPECT_EQ(game.scratchPixels(), 0u);
    for (int frame = 30; frame < 33; ++frame) {
        const std::vector<uint32_t> expected = DrawFrame(window, sdl, picture, TallAndWide(frame));
        EXPECT_EQ(DrawFrame(window, game, picture, TallAndWide(frame)), expected) << "frame " << frame;
    }
    EXPECT_GT(game.scratchPixels(), 0u);
}

// Shape after shape (a square glow, then a wide bar, then a long thin one), a scratch grown to fit
// each new shape must stay within twice the largest picture it holds; grown against its own size
// instead, it crept up shape by shape.
TEST(RendererMemoryTest, AScratchGrowsNoLargerThanTwiceTheLargestPictureItHolds) {
    Batches b;
    ASSERT_NE(b.window.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(b.picture, nullptr);
    auto& [window, picture, game, sdl] = b;
    auto shapes = [](int frame) {
        const int grow = frame % 5;  // a size new every frame: stretched for its draw
        std::vector<Box> boxes{{10, 10, 195 + grow, 195 + grow}};
        if (frame >= 10) boxes.push_back({10, 300, 375 + grow, 100});
        if (frame >= 20) boxes.push_back({10, 500, 595 + grow, 30});
        return boxes;
    };
    for (int frame = 0; frame < 30; ++frame) {
        const std::vector<uint32_t> expected = DrawFrame(window, sdl, picture, shapes(frame));
        ASSERT_EQ(DrawFrame(window, game, picture, shapes(frame)), expected) << "frame " << frame;
    }
    EXPECT_GT(game.scratchPixels(), 0u);
    const long long largest = 199LL * 199, longest = 599LL * 30;
    // The long thin one grown into the others' scratch would make it 599 x 199.
    EXPECT_LE(static_cast<long long>(game.scratchPixels()), 2 * largest + longest);
}

TEST(RendererMemoryTest, SpriteTexturesNoFrameHasDrawnForThreeSecondsGo) {
    Window window;
    ASSERT_NE(window.renderer, nullptr) << SDL_GetError();
    frontend::TextureCache cache(window.renderer);
    const auto large = sdltest::SolidSprite(200, 10, 10, 256), shown = sdltest::SolidSprite(10, 200, 10, 256),
               small = sdltest::SolidSprite(10, 10, 200, 64);
    for (const auto& s : {large, shown, small}) ASSERT_NE(cache.Get(*s), nullptr);
    auto framesOf = [&](int n) {
        for (int i = 0; i < n; ++i) {
            cache.Get(*shown);  // drawn every frame: never goes
            cache.Sweep();
        }
    };
    framesOf(150);
    EXPECT_EQ(cache.size(), 3u) << "under three seconds unused: everything stays";
    framesOf(100);
    EXPECT_EQ(cache.size(), 1u) << "unused for four seconds, large and small are gone; the one drawn stays";
    // Drawn again, a picture is made anew from its sprite.
    SDL_Texture* again = cache.Get(*large);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.size(), 2u);
    int w = 0, h = 0;
    SDL_QueryTexture(again, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 258) << "with its border";
    EXPECT_EQ(h, 258);
}

}  // namespace
