// The game enlarges the backdrop's picture into the window itself instead of leaving it to SDL's
// stretch; it must give SDL's very pixels. Pictures of many sizes enlarged both ways on a real
// software window, compared to the last bit of the window's memory; what it cannot draw as SDL
// does it leaves alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "SoftwareWindow.h"
#include "frontend/sdl/PictureStretcher.h"

namespace {

constexpr int WINDOW_W = 1100, WINDOW_H = 1940;

uint32_t Next(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 7;
}

// An opaque picture of w x h random texels in a texture with the one-texel border the game's
// TextureCache gives it (its edges repeated), lockable as the cache makes opaque pictures.
SDL_Texture* Picture(SDL_Renderer* renderer, int w, int h, uint32_t seed,
                     int access = SDL_TEXTUREACCESS_STREAMING) {
    const int pw = w + 2, ph = h + 2;
    std::vector<uint8_t> px(static_cast<size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * pw + x) * 4];
            if (x > 0 && x < pw - 1 && y > 0 && y < ph - 1) {
                const uint32_t r = Next(seed);
                p[0] = static_cast<uint8_t>(r), p[1] = static_cast<uint8_t>(r >> 8), p[2] = static_cast<uint8_t>(r >> 16);
                p[3] = 255;
            }
        }
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * pw + x) * 4]; };
    for (int y = 1; y < ph - 1; ++y) {
        std::memcpy(at(0, y), at(1, y), 4);
        std::memcpy(at(pw - 1, y), at(pw - 2, y), 4);
    }
    std::memcpy(at(0, 0), at(0, 1), static_cast<size_t>(pw) * 4);
    std::memcpy(at(0, ph - 1), at(0, ph - 2), static_cast<size_t>(pw) * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, pw, ph);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, px.data(), pw * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

// SDL's stretch of the picture inside the border over (x, y, w, h), handed over as GeometryBatch
// hands an upright quad (texture coordinates inside the border, split along the falling diagonal).
void StretchWithSdl(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, int w, int h) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = 1.0f / tw, u1 = (tw - 1.0f) / tw, v0 = 1.0f / th, v1 = (th - 1.0f) / th;
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y), x1 = x0 + static_cast<float>(w),
                y1 = y0 + static_cast<float>(h);
    const SDL_Color c{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x0, y1}, c, {u0, v1}}, {{x1, y1}, c, {u1, v1}}, {{x1, y0}, c, {u1, v0}}, {{x0, y0}, c, {u0, v0}}};
    const int quad[6] = {1, 2, 3, 1, 3, 0};
    SDL_RenderGeometry(renderer, texture, v, 4, quad, 6);
    SDL_RenderFlush(renderer);
}

class PictureStretcherTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window.renderer, nullptr) << SDL_GetError();
        uint32_t seed = 99;
        under.resize(static_cast<size_t>(WINDOW_W) * WINDOW_H);
        for (uint32_t& p : under) p = Next(seed) | Next(seed) << 24;
        window.SetWords(under);
    }
    sdltest::SoftwareWindow window{WINDOW_W, WINDOW_H};
    std::vector<uint32_t> under;
};

TEST_F(PictureStretcherTest, EnlargesPicturesAsSdlDoesToTheLastBit) {
    const struct {
        int fromW, fromH, x, y, w, h;
    } cases[] = {
        {270, 480, 0, 0, 540, 960},     // the backdrop's design picture on the usual window
        {270, 480, 0, 0, 1080, 1920},   // and on a phone's
        {270, 480, 3, 5, 540, 960},     // away from the corner
        {7, 5, 10, 20, 14, 40},         // odd sizes, twice as wide and eight times as tall
        {3, 40, 9, 300, 96, 80},        // far wider only
        {64, 36, 972, 1868, 128, 72},   // in the window's far corner
        {1, 1, 50, 50, 8, 16},          // a single texel
        {33, 17, 20, 200, 1056, 1088},  // 32 and 64 times as large
    };
    frontend::PictureStretcher stretcher(window.renderer);
    ASSERT_TRUE(stretcher.Ready()) << "a software window's stretch is not SDL's";
    uint32_t seed = 7;
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " +
                                 std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.x) +
                                 "," + std::to_string(c.y);
        SDL_Texture* texture = Picture(window.renderer, c.fromW, c.fromH, seed += 31);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        window.SetWords(under);
        StretchWithSdl(window.renderer, texture, c.x, c.y, c.w, c.h);
        const std::vector<uint32_t> bySdl = window.Words();
        window.SetWords(under);
        EXPECT_TRUE(stretcher.Stretch(texture, c.x, c.y, c.w, c.h)) << what;
        const std::vector<uint32_t> mine = window.Words();
        size_t differing = 0;
        for (size_t i = 0; i < mine.size(); ++i) differing += mine[i] != bySdl[i];
        EXPECT_EQ(differing, 0u) << what;
        EXPECT_NE(mine, under) << what << ": nothing was drawn";
        SDL_DestroyTexture(texture);
    }
    EXPECT_EQ(stretcher.stretches(), static_cast<int>(std::size(cases)));
}

// Where the processor has wide steps (AVX2) they are used; the narrow ones, used elsewhere, give the
// same pixels (the wide ones are compared with SDL above).
TEST(PictureStretcherPixels, TheNarrowStepsGiveTheWideStepsPixels) {
    const struct {
        int fromW, fromH, w, h;
    } cases[] = {{270, 480, 540, 960}, {7, 5, 14, 40}, {33, 17, 264, 34}, {1, 1, 8, 16}, {5, 9, 10, 18}};
    uint32_t seed = 3;
    for (const auto& c : cases) {
        const int pitch = (c.fromW + 2) * 4;
        std::vector<uint8_t> from(static_cast<size_t>(pitch) * (c.fromH + 2));
        for (uint8_t& b : from) b = static_cast<uint8_t>(Next(seed));
        std::vector<uint8_t> wide(static_cast<size_t>(c.w) * c.h * 4), narrow(wide.size());
        for (size_t i = 3; i < wide.size(); i += 4) wide[i] = narrow[i] = static_cast<uint8_t>(i / 4);  // the fourth bytes stay
        const uint8_t* inside = from.data() + pitch + 4;
        frontend::PictureStretcher::StretchPixels(inside, pitch, c.fromW, c.fromH, wide.data(), c.w * 4, c.w, c.h, true);
        frontend::PictureStretcher::StretchPixels(inside, pitch, c.fromW, c.fromH, narrow.data(), c.w * 4, c.w, c.h, false);
        EXPECT_EQ(narrow, wide) << c.fromW << "x" << c.fromH << " to " << c.w << "x" << c.h;
        EXPECT_EQ(narrow[7], 1) << "the fourth byte was written";
    }
}

// Shrinking, one side at its own size, past the window's edge, a picture that cannot be read, a
// texture as the target: each is left to SDL, the window untouched.
TEST_F(PictureStretcherTest, LeavesWhatItCannotDrawAsSdlToSdl) {
    frontend::PictureStretcher stretcher(window.renderer);
    SDL_Texture* picture = Picture(window.renderer, 40, 30, 5);
    SDL_Texture* unreadable = Picture(window.renderer, 40, 30, 5, SDL_TEXTUREACCESS_STATIC);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(unreadable, nullptr);
    // Asked first while drawing into a texture, it cannot check itself yet: not ready, asked again later.
    SDL_Texture* target = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(window.renderer, target);
    EXPECT_FALSE(stretcher.Ready());
    EXPECT_FALSE(stretcher.Stretch(picture, 0, 0, 80, 60));
    SDL_SetRenderTarget(window.renderer, nullptr);
    EXPECT_EQ(window.Words(), under);
    ASSERT_TRUE(stretcher.Ready());
    const struct {
        const char* what;
        SDL_Texture* texture;
        int x, y, w, h;
    } cases[] = {
        {"shrunk", picture, 0, 0, 20, 15},
        {"as wide as the picture", picture, 0, 0, 40, 60},
        {"as tall as the picture", picture, 0, 0, 80, 30},
        {"one pixel more than twice as large", picture, 0, 0, 81, 61},
        {"a little larger", picture, 0, 0, 41, 31},
        {"three times as large", picture, 0, 0, 120, 90},
        {"past the right edge", picture, WINDOW_W - 50, 0, 80, 60},
        {"past the bottom edge", picture, 0, WINDOW_H - 10, 80, 60},
        {"above the window", picture, 0, -1, 80, 60},
        {"a texture that cannot be read", unreadable, 0, 0, 80, 60},
        {"no texture", nullptr, 0, 0, 80, 60},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(stretcher.Stretch(c.texture, c.x, c.y, c.w, c.h)) << c.what;
        EXPECT_EQ(window.Words(), under) << c.what;
    }
    SDL_SetRenderTarget(window.renderer, target);
    EXPECT_FALSE(stretcher.Stretch(picture, 0, 0, 80, 60)) << "drawing into a texture";
    SDL_SetRenderTarget(window.renderer, nullptr);
    EXPECT_EQ(window.Words(), under);
    EXPECT_EQ(stretcher.stretches(), 0);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(unreadable);
}

}  // namespace
