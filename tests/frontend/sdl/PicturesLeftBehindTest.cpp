// Pictures the game has moved on from let go of their memory at once: a scene's when another scene
// is loaded, a backdrop's when another backdrop replaces it. Otherwise both sets of pictures are
// held together for the cache's few seconds, the game's highest memory. What was kept of a texture
// let go (its stretched pictures) goes with it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/GeometryBatch.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextureCache.h"

namespace {

using engine::Color;

engine::SpriteRenderer& SpriteObject(engine::World& world, const char* name, engine::SpritePtr sprite, float x) {
    engine::GameObject& object = world.CreateObject(name);
    object.transform.localPosition = {x, 0, 0};
    auto& drawn = object.AddComponent<engine::SpriteRenderer>();
    drawn.sprite = std::move(sprite);
    return drawn;
}

// A label in a screen canvas of its own.
engine::Text& Label(engine::World& world, const char* text) {
    engine::GameObject& canvasObject = world.CreateObject(std::string("Canvas ") + text);
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>().referenceResolution = {200, 300};
    engine::GameObject& object = world.CreateObject(text, &canvasObject);
    object.AddComponent<engine::RectTransform>().sizeDelta = {180, 60};
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = 30;
    return label;
}

class PicturesLeftBehindTest : public sdltest::OffscreenTest {
protected:
    frontend::TextureCache& textures() { return app->renderer().textures(); }
};

TEST_F(PicturesLeftBehindTest, TheTexturesOfASceneLeftBehindGoBeforeTheNextOneIsDrawn) {
    const engine::SpritePtr onlyHere = sdltest::SolidSprite(200, 30, 30, 64), shared = sdltest::SolidSprite(30, 200, 30, 64),
                            onlyThere = sdltest::SolidSprite(30, 30, 200, 64), hidden = sdltest::SolidSprite(90, 90, 90, 64);
    SpriteObject(world, "Left", onlyHere, -2);
    SpriteObject(world, "Both", shared, 2);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(textures().size(), 2u);
    SDL_Texture* sharedTexture = textures().Get(*shared);
    world.RegisterScene("Next", [&](engine::World& w) {
        engine::GameObject& cam = w.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>().orthographicSize = 5;
        SpriteObject(w, "Both", shared, 2);
        SpriteObject(w, "New", onlyThere, -2);
        // A picture of an object not shown yet (a panel opened later) is the scene's all the same.
        SpriteObject(w, "Later", hidden, 0).gameObject().SetActive(false);
    });
    world.LoadScene("Next");
    Frame();  // the scene is loaded at the end of this frame
    // Drawn once while the old scene was shown, the hidden picture would stay as the new scene's.
    ASSERT_NE(textures().Get(*hidden), nullptr);
    const sdltest::Picture next = Frame();
    EXPECT_EQ(textures().size(), 3u) << "the picture of the scene left behind still holds its texture";
    EXPECT_EQ(textures().Get(*shared), sharedTexture) << "a picture both scenes show is not made again";
    ASSERT_TRUE(next.ok());
    EXPECT_GT(next.At(PicX(-2), PicY(0)).b, 150) << "the new scene's picture shows";
}

// The labels too: a scene's go when the next is loaded, those the next one shows as well stay.
TEST_F(PicturesLeftBehindTest, TheLabelsOfASceneLeftBehindGoBeforeTheNextOneIsDrawn) {
    ASSERT_TRUE(app->renderer().text().HasFonts());
    Label(world, "SHOP");
    Label(world, "PLAY");
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(app->renderer().text().size(), 2u);
    const long long renders = app->renderer().text().renders();
    world.RegisterScene("Next", [](engine::World& w) { Label(w, "PLAY"); });
    world.LoadScene("Next");
    Frame();
    Frame();
    EXPECT_EQ(app->renderer().text().size(), 1u) << "the label of the scene left behind is still held";
    EXPECT_EQ(app->renderer().text().renders(), renders) << "the label both scenes show is not rendered again";
}

// The backdrop changes design twice, each new picture of the old one's size: each time the one
// replaced goes, and the kept backdrop shows the new design exactly as drawn afresh.
TEST_F(PicturesLeftBehindTest, ABackdropReplacedByAnotherGoesAndNeverShowsAgain) {
    const engine::SpritePtr designs[] = {sdltest::GradientSprite(20, 5, 230), sdltest::GradientSprite(120, 5, 160),
                                         sdltest::GradientSprite(200, 5, 90)};
    engine::Image& backdrop = Backdrop(designs[0]);
    std::vector<uint8_t> previous;
    for (const engine::SpritePtr& design : designs) {
        backdrop.sprite = design;
        backdrop.color.a = 1;
        for (int i = 0; i < 4; ++i) Frame();
        EXPECT_EQ(textures().size(), 1u) << "the backdrop replaced is still held";
        const sdltest::Picture kept = Frame();
        backdrop.color.a = 0.999f;  // drawn afresh: the same colour, not from the kept picture
        const sdltest::Picture fresh = Frame();
        ASSERT_TRUE(kept.ok() && fresh.ok());
        EXPECT_EQ(kept.pixels, fresh.pixels) << "the kept backdrop is not the design shown";
        EXPECT_NE(kept.pixels, previous) << "the design before still shows";
        previous = kept.pixels;
    }
}

// What the batch keeps stretched from a texture goes when that texture does.
TEST_F(PicturesLeftBehindTest, PicturesKeptStretchedFromATextureGoWithIt) {
    SDL_Renderer* renderer = SDL_GetRenderer(app->window());
    ASSERT_NE(renderer, nullptr);
    frontend::GeometryBatch batch(renderer);
    const engine::SpritePtr sprite = sdltest::SolidSprite(200, 100, 50, 16);
    frontend::TextureCache cache(renderer);
    SDL_Texture* texture = cache.Get(*sprite);
    ASSERT_NE(texture, nullptr);
    constexpr engine::Vec2 UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const engine::Vec2 corners[4] = {{10, 90}, {90, 90}, {90, 10}, {10, 10}};
    for (int frame = 0; frame < 3; ++frame) {
        batch.ResetDrawCalls();
        batch.Use(texture, frontend::Blend::Alpha);
        batch.AddQuad(corners, UV, {255, 255, 255, 200});
        batch.Flush();
    }
    ASSERT_EQ(batch.stretchedPictures(), 1u);
    batch.Forget(texture);
    EXPECT_EQ(batch.stretchedPictures(), 0u);
}

}  // namespace
