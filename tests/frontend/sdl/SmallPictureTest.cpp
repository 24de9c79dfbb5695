// Small pictures (a one-digit label is 11 × 20 pixels) drawn from canvas units on a large window
// whose canvas is scaled down: each must show wherever it lands. The texture coordinates of such a
// quad come out of float arithmetic a hair past the picture's edge at some positions, which SDL's
// software renderer took as a picture outside its texture and drew nothing of.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frontend/sdl/Affine2D.h"
#include "frontend/sdl/GeometryBatch.h"
#include "frontend/sdl/ImageMesh.h"

namespace {

using frontend::Affine2D;
using frontend::GeometryBatch;

constexpr int W = 1280, H = 720;

class SmallPictureTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("small pictures", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A white picture of w × h texels without a border, as a rendered label is.
    SDL_Texture* White(int w, int h) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return nullptr;
        const std::vector<uint32_t> texels(static_cast<size_t>(w) * h, 0xffffffffu);
        SDL_UpdateTexture(t, nullptr, texels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Every size of a short label, at a sweep of positions of a canvas drawn at 0.375 pixels a unit,
// each placed the way a label is: its rectangle in canvas units, its top-left nudged onto a whole
// pixel so it is drawn one texel to one pixel.
TEST_F(SmallPictureTest, EverySmallPictureShowsWhereverItLands) {
    constexpr float SCALE = 0.375f;
    int checked = 0, missing = 0;
    for (int w = 3; w <= 16; ++w)
        for (int h : {12, 20, 23}) {
            SDL_Texture* texture = White(w, h);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            GeometryBatch batch(renderer_);
            batch.Use(texture, frontend::Blend::Alpha);
            struct Spot {
                int x, y;  // the picture's top-left pixel
            };
            std::vector<Spot> spots;
            for (int i = 0; i < 400; ++i) {
                // Boxes right-aligned at fractional canvas units, as a column of numbers is.
                const float boxRight = 100.0f + static_cast<float>(i % 40) * 81.37f + static_cast<float>(i / 40) * 0.613f;
                const float bottom = 60.0f + static_cast<float>(i / 40) * 171.3f;
                const float cw = static_cast<float>(w) / SCALE, ch = static_cast<float>(h) / SCALE;
                const engine::Rect rect{boxRight - cw, bottom, cw, ch};
                Affine2D m{SCALE, 0, 0, -SCALE, 0, static_cast<float>(H)};
                const engine::Vec2 topLeft = m.Apply({rect.x, rect.yMax()});
                m.tx += std::round(topLeft.x) - topLeft.x;
                m.ty += std::round(topLeft.y) - topLeft.y;
                frontend::ImageMesh::Simple(batch, m, rect, {});
                spots.push_back({static_cast<int>(std::round(topLeft.x)), static_cast<int>(std::round(topLeft.y))});
            }
            batch.Flush();
            std::vector<uint32_t> pixels(static_cast<size_t>(W) * H);
            ASSERT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), W * 4), 0);
            for (const Spot& s : spots) {
                ++checked;
                const uint32_t centre = pixels[static_cast<size_t>(s.y + h / 2) * W + s.x + w / 2];
                if ((centre & 0xffffffu) == 0xffffffu) continue;
                if (++missing <= 10)
                    ADD_FAILURE() << "a " << w << " x " << h << " picture at pixel " << s.x << ", " << s.y << " is missing";
            }
            SDL_DestroyTexture(texture);
        }
    EXPECT_EQ(missing, 0) << "of " << checked;
}

}  // namespace
