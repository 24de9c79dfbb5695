// An opaque backdrop that covers the screen is drawn from a picture of it kept at screen size,
// with no clear under it. It must look exactly as drawing it afresh does, and follow every change.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TextureCache.h"

namespace {

using engine::Color;

class BackdropTest : public sdltest::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        backdrop = &Backdrop(sdltest::GradientSprite(0, 15, 200));
        engine::GameObject& picture = backdrop->gameObject();
        pictureRect = picture.GetComponent<engine::RectTransform>();
        engine::GameObject& starObject = world.CreateObject("Star", &picture);
        star = &starObject.AddComponent<engine::RectTransform>();
        star->anchorMin = star->anchorMax = {0.5f, 0.5f};
        star->sizeDelta = {20, 20};
        starObject.AddComponent<engine::Image>().color = Color(1, 1, 1, 0.6f);
        engine::GameObject& ball = world.CreateObject("Ball");
        ballSprite = &ball.AddComponent<engine::SpriteRenderer>();
        ballSprite->sprite = sdltest::SolidSprite(250, 40, 40);
    }

    // The frame as the cached picture shows it (the backdrop the same for a few frames), and as
    // drawn afresh: an alpha a hair under one rounds to the same opaque colour, yet is not drawn
    // from the cache.
    std::pair<sdltest::Picture, sdltest::Picture> CachedAndFresh() {
        backdrop->color.a = 1;
        for (int i = 0; i < 3; ++i) Frame();
        sdltest::Picture cached = Frame();
        const int cachedCalls = app->renderer().drawCalls();
        backdrop->color.a = 0.999f;
        sdltest::Picture fresh = Frame();
        // The backdrop's picture and its star are two draw calls of their own when drawn afresh.
        EXPECT_EQ(app->renderer().drawCalls(), cachedCalls + 2) << "the kept picture was not used";
        return {std::move(cached), std::move(fresh)};
    }

    engine::Image* backdrop = nullptr;
    engine::RectTransform* pictureRect = nullptr;
    engine::SpriteRenderer* ballSprite = nullptr;
    engine::RectTransform* star = nullptr;
};

TEST_F(BackdropTest, TheCachedBackdropLooksExactlyAsOneDrawnAfresh) {
    const struct {
        engine::Vec2 star;
        Color tint;
    } cases[] = {{{-40, 60}, Color::White()}, {{50, -90}, Color::White()}, {{50, -90}, Color(1, 0.5f, 0.5f)}};
    sdltest::Picture previous("");
    for (const auto& c : cases) {
        star->anchoredPosition = c.star;
        backdrop->color = c.tint;
        auto [cached, fresh] = CachedAndFresh();
        ASSERT_TRUE(cached.ok() && fresh.ok());
        EXPECT_EQ(cached.pixels, fresh.pixels) << "star at " << c.star.x << ", " << c.star.y;
        // Each change of the backdrop shows at once: the picture is not the last one kept.
        if (previous.ok()) {
            EXPECT_NE(cached.pixels, previous.pixels);
        }
        previous = std::move(cached);
    }
}

// The ball drawn over the backdrop, and nothing of the camera's colour shows anywhere: the clear
// under the opaque backdrop is gone without a trace.
TEST_F(BackdropTest, TheWorldIsDrawnOverTheCachedBackdrop) {
    auto [cached, fresh] = CachedAndFresh();
    ASSERT_TRUE(cached.ok());
    const sdltest::Pixel ball = cached.At(PicX(0), PicY(0));
    EXPECT_GT(ball.r, 200);
    EXPECT_LT(ball.g, 80);
    const sdltest::Pixel corner = cached.At(2, 2), clear{0x20, 0x40, 0x60, 255};
    EXPECT_FALSE(corner.r == clear.r && corner.g == clear.g && corner.b == clear.b);
}

// A canvas scaled by a fraction (a phone's 1170 pixels across) puts the picture's edges a hair
// inside the screen's: every pixel's centre is still covered, so it is the backdrop all the same.
// An edge a whole pixel in leaves a row of the camera's colour showing: not a backdrop.
TEST_F(BackdropTest, AnEdgeAHairInsideTheScreenStillCoversIt) {
    const struct {
        float inset;
        bool backdrop;
    } cases[] = {{0.02f, true}, {0.4f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        pictureRect->Stretch(c.inset, c.inset, c.inset, c.inset);
        backdrop->color.a = 1;
        for (int i = 0; i < 3; ++i) Frame();
        const sdltest::Picture steady = Frame();
        const int steadyCalls = app->renderer().drawCalls();
        backdrop->color.a = 0.999f;
        Frame();
        // Drawn afresh, the backdrop's picture and its star are two draw calls of their own.
        const int freshCalls = app->renderer().drawCalls();
        EXPECT_EQ(freshCalls, steadyCalls + (c.backdrop ? 2 : 0)) << "inset " << c.inset;
        ASSERT_TRUE(steady.ok());
        const sdltest::Pixel corner = steady.At(0, 0);
        const bool cameraShows = corner.r == 0x20 && corner.g == 0x40 && corner.b == 0x60;
        EXPECT_EQ(cameraShows, !c.backdrop) << "inset " << c.inset;
    }
}

// An opaque picture in an opaque colour hides what is under it either way: it is drawn without
// blending (a rasteriser on the CPU then reads nothing back), and looks the same as blended. A
// colour with any transparency keeps the blending.
TEST_F(BackdropTest, OpaquePicturesAreDrawnWithoutBlendingAndLookTheSame) {
    const struct {
        float alpha;
        SDL_BlendMode mode;
    } cases[] = {{1.0f, SDL_BLENDMODE_NONE}, {0.5f, SDL_BLENDMODE_BLEND}};
    // Drawn at its own size, so the software renderer copies this very texture (a stretched one
    // would be copied from a picture kept at the size it shows at).
    ballSprite->sprite = sdltest::SolidSprite(250, 40, 40, 30, 30);
    // The blend mode SDL is asked for is what is looked at: SDL draws every picture here, none is
    // blended by the game itself (PixelBlenderTest compares that way with this one).
    app->renderer().BlendOwn(false);
    for (const auto& c : cases) {
        ballSprite->color.a = c.alpha;
        const sdltest::Picture shown = Frame();
        ASSERT_TRUE(shown.ok());
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(app->renderer().textures().Get(*ballSprite->sprite), &mode);
        EXPECT_EQ(mode, c.mode) << "alpha " << c.alpha;
        const sdltest::Pixel ball = shown.At(PicX(0), PicY(0));
        if (c.alpha == 1) {
            EXPECT_EQ(ball.r, 250);
            EXPECT_EQ(ball.g, 40);
            EXPECT_EQ(ball.b, 40);
        } else {
            EXPECT_LT(ball.r, 250) << "the half-clear ball hid the backdrop";
        }
    }
}

}  // namespace
