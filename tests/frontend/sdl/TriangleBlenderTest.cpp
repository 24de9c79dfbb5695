// The game fills turned sprites and particles itself instead of leaving them to SDL's triangle
// filler; it must give SDL's very pixels. Every kind of turned quad against SDL on a real
// software window, to the last bit of the window's memory; what it must leave to SDL; its check
// turning it off where SDL draws otherwise; and real frames of play (the spinning ball, turned
// sprites, the trail's particles) drawn both ways.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SoftwareWindow.h"
#include "bench/PlaySession.h"
#include "frontend/sdl/GeometryBatch.h"
#include "frontend/sdl/PixelBlender.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TriangleBlender.h"

namespace {

using frontend::Blend;
using frontend::DrawVertex;
using frontend::Rgba;
using sdltest::Differing;
using sdltest::SoftwareWindow;

constexpr int WINDOW_W = 160, WINDOW_H = 120;

uint32_t Next(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 7;
}

// A sprite's quad as the game's batch hands it over: corners lower-left, lower-right, upper-right,
// upper-left, split (p, q, r) and (p, r, s), texture coordinates a texel inside a padded picture,
// to its very edges, or a part of it (as an image filled part way shows).
enum class Shown { Padded,
                   Whole,
                   Part };
struct Quad {
    float x, y, size, degrees;
    Shown shown = Shown::Padded;
};

void AddQuad(const Quad& q, int textureW, int textureH, Rgba color, std::vector<DrawVertex>& vertices,
             std::vector<int>& indices) {
    const float r = q.degrees * 3.14159265f / 180, c = std::cos(r) * q.size / 2, s = std::sin(r) * q.size / 2;
    const float lx[4] = {-1, 1, 1, -1}, ly[4] = {1, 1, -1, -1};
    float u0 = 1.0f / textureW, v0 = 1.0f / textureH, u1 = 1 - u0, v1 = 1 - v0;
    if (q.shown == Shown::Whole) u0 = v0 = 0, u1 = v1 = 1;
    if (q.shown == Shown::Part) u0 = 0.137f, v0 = 0.291f, u1 = 0.713f, v1 = 0.866f;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({q.x + c * lx[i] - s * ly[i], q.y + s * lx[i] + c * ly[i], color.r, color.g, color.b, color.a,
                            lx[i] < 0 ? u0 : u1, ly[i] < 0 ? v0 : v1});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// A streaming texture of `format` and random texels (alpha often none or full, as in the game's
// pictures); opaque ones all full.
SDL_Texture* RandomTexture(SDL_Renderer* renderer, uint32_t format, int w, int h, uint32_t& seed, bool opaque = false) {
    std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = static_cast<uint8_t>(Next(seed));
        if (i % 4 == 3 && (opaque || Next(seed) % 3 == 0)) texels[i] = opaque || Next(seed) % 2 ? 255 : 0;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture) SDL_UpdateTexture(texture, nullptr, texels.data(), w * 4);
    return texture;
}

void DrawWithSdl(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode, const std::vector<DrawVertex>& v,
                 const std::vector<int>& indices) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(v.data()), static_cast<int>(v.size()),
                       indices.data(), static_cast<int>(indices.size()));
    SDL_RenderFlush(renderer);
}

SDL_BlendMode SdlMode(Blend blend) { return blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
const char* Name(Blend blend) { return blend == Blend::Add ? "add" : "blend"; }

std::string Describe(uint32_t format, Blend blend, Rgba tint, const Quad& q) {
    return std::string(SDL_GetPixelFormatName(format)) + " " + Name(blend) + " tint " +
           std::to_string(tint.r) + "," + std::to_string(tint.g) + "," + std::to_string(tint.b) + "," +
           std::to_string(tint.a) + " quad at " + std::to_string(q.x) + "," + std::to_string(q.y) + " size " +
           std::to_string(q.size) + " turned " + std::to_string(q.degrees);
}

// In the middle and partly off every edge of the window (160 x 120), large, small, too small to
// cover a pixel's centre, nearly upright, a quarter turn and a hair, and flipped by a half turn;
// showing the picture inside its border, to its edges, or a part of it.
const Quad QUADS[] = {{80, 60, 50, 30},
                      {3, 4, 40, 200},
                      {158, 118, 33, 71.5f, Shown::Whole},
                      {-10, 60, 30, 10},
                      {80, -12, 30, 45, Shown::Part},
                      {40.7f, 30.2f, 1.3f, 15},
                      {20, 100, 0.4f, 33},
                      {100.5f, 80, 90, 0.01f},
                      {60, 60, 70, 90.0001f, Shown::Whole},
                      {120.5f, 40.5f, 64, 135},
                      {70.25f, 90.75f, 17, 180},
                      {150, 10, 25, 300, Shown::Whole},
                      {90.3f, 50.6f, 77, 61, Shown::Part},
                      {30, 30, 12.5f, 222, Shown::Part}};
const Rgba TINTS[] = {{255, 255, 255, 255}, {39, 232, 245, 255}, {255, 255, 255, 15}, {255, 204, 83, 18}, {5, 5, 15, 255}, {0, 0, 0, 77}, {255, 255, 255, 0}, {255, 255, 255, 254}};

// A software window with the game's blenders, and the comparison of one call's triangles drawn by
// SDL and by the TriangleBlender over the same random window pixels.
class TriangleBlenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(window.renderer, nullptr) << SDL_GetError(); }

    // The window pixels that differ, or -1 if the blender refused the triangles.
    int DifferingFromSdl(SDL_Texture* texture, Blend blend, SDL_BlendMode sdlMode, const std::vector<DrawVertex>& v,
                         const std::vector<int>& indices) {
        for (uint32_t& w : under) w = Next(seed) ^ Next(seed) << 16;
        window.SetWords(under);
        DrawWithSdl(window.renderer, texture, sdlMode, v, indices);
        const std::vector<uint32_t> bySdl = window.Words();
        window.SetWords(under);
        if (!blender.Draw(texture, blend, v.data(), indices.data(), static_cast<int>(indices.size()))) return -1;
        return Differing(window.Words(), bySdl);
    }

    SoftwareWindow window{WINDOW_W, WINDOW_H};
    frontend::TriangleBlender blender{window.renderer};
    uint32_t seed = 77;
    std::vector<uint32_t> under = std::vector<uint32_t>(WINDOW_W * WINDOW_H);
};

TEST_F(TriangleBlenderTest, FillsEveryKindOfTurnedQuadAsSdlDoesToTheLastBit) {
    for (uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
        // Odd sizes, so texels do not fall evenly on pixels; a 130 x 130 sprite's too.
        for (const auto& [tw, th] : {std::pair{33, 21}, std::pair{132, 132}}) {
            SDL_Texture* texture = RandomTexture(window.renderer, format, tw, th, seed);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            ASSERT_TRUE(blender.Ready(texture)) << SDL_GetPixelFormatName(format);
            for (Blend blend : {Blend::Alpha, Blend::Add})
                for (const Rgba& tint : TINTS)
                    for (const Quad& q : QUADS) {
                        std::vector<DrawVertex> v;
                        std::vector<int> indices;
                        AddQuad(q, tw, th, tint, v, indices);
                        EXPECT_EQ(DifferingFromSdl(texture, blend, SdlMode(blend), v, indices), 0)
                            << Describe(format, blend, tint, q);
                    }
            SDL_DestroyTexture(texture);
        }
    }
    EXPECT_GT(blender.triangles(), 0);
}

// Overlapping quads in one call are filled in their order, each over what the one before left;
// an opaque picture, which the batch has SDL copy without blending, gives the same pixels blended.
TEST_F(TriangleBlenderTest, FillsOverlappingQuadsInOrderAndOpaqueOnesAsSdlCopiesThem) {
    for (const bool opaque : {false, true}) {
        SDL_Texture* texture = RandomTexture(window.renderer, SDL_PIXELFORMAT_RGBA32, 66, 66, seed, opaque);
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(blender.Ready(texture));
        for (Blend blend : {Blend::Alpha, Blend::Add}) {
            if (opaque && blend == Blend::Add) continue;
            std::vector<DrawVertex> v;
            std::vector<int> indices;
            for (int i = 0; i < 40; ++i)
                AddQuad({static_cast<float>(Next(seed) % 200) - 20, static_cast<float>(Next(seed) % 160) - 20,
                         static_cast<float>(Next(seed) % 60 + 2), static_cast<float>(Next(seed) % 360)},
                        66, 66, {200, 230, 255, static_cast<uint8_t>(opaque ? 255 : Next(seed) % 256)}, v, indices);
            const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SdlMode(blend);
            EXPECT_EQ(DifferingFromSdl(texture, blend, mode, v, indices), 0) << (opaque ? "opaque" : Name(blend));
        }
        SDL_DestroyTexture(texture);
    }
}

// Triangles it does not draw as SDL does are refused whole, the window untouched, for the batch to
// hand to SDL; so is everything while the renderer draws into a texture.
TEST_F(TriangleBlenderTest, LeavesToSdlWhatItDoesNotDrawAsSdlDoes) {
    SDL_Texture* texture = RandomTexture(window.renderer, SDL_PIXELFORMAT_RGBA32, 33, 21, seed);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(blender.Ready(texture));
    struct Case {
        const char* what;
        Quad quad;
        void (*spoil)(std::vector<DrawVertex>&);
    };
    const Case cases[] = {
        {"corners of differing colours", {80, 60, 50, 30}, [](std::vector<DrawVertex>& v) { v[2].g = 17; }},
        {"a texture coordinate past the picture", {80, 60, 50, 30}, [](std::vector<DrawVertex>& v) { v[1].u = 1.0001f; }},
        {"a texture coordinate before it", {80, 60, 50, 30}, [](std::vector<DrawVertex>& v) { v[3].v = -0.0001f; }},
        {"a corner far off the screen", {80, 60, 50, 30}, [](std::vector<DrawVertex>& v) { v[0].x = -9000; }},
        {"a corner that is no number", {80, 60, 50, 30}, [](std::vector<DrawVertex>& v) { v[0].y = std::nanf(""); }},
        {"a quad many screens large", {80, 60, 5000, 30}, [](std::vector<DrawVertex>&) {}},
    };
    for (const Case& c : cases) {
        std::vector<DrawVertex> v;
        std::vector<int> indices;
        AddQuad({20, 20, 10, 40}, 33, 21, {255, 255, 255, 255}, v, indices);  // a good quad first
        AddQuad(c.quad, 33, 21, {255, 255, 255, 255}, v, indices);
        std::vector<DrawVertex> second(v.begin() + 4, v.end());
        c.spoil(second);
        std::copy(second.begin(), second.end(), v.begin() + 4);
        const std::vector<uint32_t> before = window.Words();
        EXPECT_FALSE(blender.Draw(texture, Blend::Alpha, v.data(), indices.data(), static_cast<int>(indices.size())))
            << c.what;
        EXPECT_EQ(Differing(window.Words(), before), 0) << c.what << ": nothing is drawn";
    }

    std::vector<DrawVertex> v;
    std::vector<int> indices;
    AddQuad({80, 60, 50, 30}, 33, 21, {255, 255, 255, 255}, v, indices);
    SDL_Texture* target = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 16, 16);
    ASSERT_NE(target, nullptr);
    const std::vector<uint32_t> before = window.Words();
    SDL_SetRenderTarget(window.renderer, target);
    EXPECT_FALSE(blender.Draw(texture, Blend::Alpha, v.data(), indices.data(), static_cast<int>(indices.size())))
        << "drawing into a texture";
    SDL_SetRenderTarget(window.renderer, nullptr);
    EXPECT_EQ(Differing(window.Words(), before), 0);
    EXPECT_EQ(blender.triangles(), 0);

    SDL_Texture* fixed = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8);
    SDL_Texture* unknown = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    EXPECT_FALSE(blender.Ready(fixed)) << "a static texture's texels cannot be read";
    EXPECT_FALSE(blender.Ready(unknown)) << "a format it does not know";
    EXPECT_FALSE(blender.Ready(target)) << "a target texture";
    EXPECT_FALSE(blender.Ready(nullptr));
    for (SDL_Texture* t : {texture, target, fixed, unknown})
        if (t) SDL_DestroyTexture(t);
}

// Where SDL draws otherwise (here it scales or moves everything it draws), the check sees it and
// the game leaves every turned quad to SDL; the window's pixels are as they were. Before the check
// can run (drawing into a texture) it is asked again later.
TEST(TriangleBlenderCheckTest, TurnsItOffWhereSdlDrawsOtherwise) {
    struct Case {
        const char* what;
        void (*set)(SDL_Renderer*);
        bool ready;
    };
    const Case cases[] = {
        {"as it is", [](SDL_Renderer*) {}, true},
        {"scaled by two", [](SDL_Renderer* r) { SDL_RenderSetScale(r, 2, 2); }, false},
        {"moved by a viewport", [](SDL_Renderer* r) {
             const SDL_Rect view{7, 3, 150, 110};
             SDL_RenderSetViewport(r, &view);
         },
         false},
    };
    for (const Case& c : cases) {
        SoftwareWindow window{WINDOW_W, WINDOW_H};
        ASSERT_NE(window.renderer, nullptr) << SDL_GetError();
        frontend::TriangleBlender blender(window.renderer);
        uint32_t seed = 3;
        SDL_Texture* texture = RandomTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, 20, 20, seed);
        ASSERT_NE(texture, nullptr);
        SDL_Texture* target = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 8, 8);
        SDL_SetRenderTarget(window.renderer, target);
        EXPECT_FALSE(blender.Ready(texture)) << c.what << ": it cannot check itself on a texture";
        SDL_SetRenderTarget(window.renderer, nullptr);
        c.set(window.renderer);
        std::vector<uint32_t> under(WINDOW_W * WINDOW_H);
        for (uint32_t& w : under) w = Next(seed);
        window.SetWords(under);
        EXPECT_EQ(blender.Ready(texture), c.ready) << c.what;
        EXPECT_EQ(blender.Ready(texture), c.ready) << c.what << ", asked again";
        EXPECT_EQ(Differing(window.Words(), under), 0) << c.what << ": the check puts the window's pixels back";
        SDL_DestroyTexture(target);
        SDL_DestroyTexture(texture);
    }
}

// The real game in play, a returning player's, the bot's finger keeping the ball flying: its
// frames drawn by the game's own filling and blending and by SDL alone must be the same pixels,
// and the game must really have filled turned quads (the ball spins, its trail's particles turn).
TEST(TriangleBlenderPlayTest, PlayLooksTheSameFilledByTheGame) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        engine::World world;
        std::string error;
        std::unique_ptr<frontend::SdlApp> app =
            frontend::SdlApp::Create(world, {.width = width, .height = height, .vsync = false, .audio = false}, &error);
        ASSERT_NE(app, nullptr) << error;
        world.SetDrawer(nullptr);  // only the frames compared are drawn
        std::optional<benchplay::PlaySession> session;
        session.emplace(world, benchplay::PlaySession::Start::Play);
        ASSERT_TRUE(session->ToPlay()) << size << ": a ball flies";
        frontend::SdlRenderer& renderer = app->renderer();
        const int before = renderer.ownTriangles();
        int frames = 0;
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 15; ++j) session->Frame();
            if (!session->BallInPlay()) continue;
            frontend::SdlRenderer::Pixels mine, bySdl;
            renderer.BlendOwn(true);
            renderer.Render(world);
            ASSERT_TRUE(renderer.ReadBack(mine));
            renderer.BlendOwn(false);
            renderer.Render(world);
            ASSERT_TRUE(renderer.ReadBack(bySdl));
            renderer.BlendOwn(true);
            ASSERT_EQ(mine.rgba.size(), bySdl.rgba.size());
            int differing = 0;
            for (size_t p = 0; p + 3 < mine.rgba.size(); p += 4) differing += std::memcmp(&mine.rgba[p], &bySdl.rgba[p], 4) != 0;
            EXPECT_EQ(differing, 0) << size << ", frame " << i;
            ++frames;
        }
        EXPECT_GT(frames, 6) << size << ": frames of play were compared";
        EXPECT_GT(renderer.ownTriangles() - before, frames * 4) << size << ": the game filled turned quads itself";
        session.reset();
        app.reset();
    }
}

}  // namespace
