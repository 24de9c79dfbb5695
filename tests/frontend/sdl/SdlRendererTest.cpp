// What the SDL renderer puts on screen, read back from a PNG of the frame: the world under the
// camera, lights, smoothing, and the UI on top.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/Material.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextureCache.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using sdltest::Pixel;
using sdltest::SolidSprite;

// Close to an sRGB colour, within a little filtering.
MATCHER_P3(IsColour, r, g, b, "") {
    return std::abs(arg.r - r) <= 12 && std::abs(arg.g - g) <= 12 && std::abs(arg.b - b) <= 12;
}

class SdlRendererTest : public sdltest::OffscreenTest {
protected:
    // A 1 × 1 unit square sprite (30 pixels) of one colour.
    engine::SpriteRenderer& Square(const char* name, Vec2 at, uint8_t r, uint8_t g, uint8_t b, int order = 0) {
        GameObject& o = world.CreateObject(name);
        o.transform.localPosition = {at.x, at.y};
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.sprite = SolidSprite(r, g, b);
        s.sortingOrder = order;
        return s;
    }
    engine::RectTransform& Ui(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
        GameObject& o = world.CreateObject(name, &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.anchoredPosition = at;  // from the parent's centre
        rt.sizeDelta = size;
        return rt;
    }
    engine::Image& Box(const char* name, GameObject& parent, Vec2 at, Vec2 size, Color color) {
        auto& image = Ui(name, parent, at, size).gameObject().AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    GameObject& canvasObject() { return canvas->gameObject(); }
};

TEST_F(SdlRendererTest, ClearsToTheCameraColourAndDrawsSpritesWhereTheyAre) {
    Square("Red", {0, 0}, 255, 0, 0);
    auto& big = Square("Green", {-2, 3}, 0, 255, 0);
    big.transform().localScale = {2, 2, 1};  // 60 pixels across
    const auto pic = Frame();
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width, WIDTH);
    EXPECT_EQ(pic.height, HEIGHT);
    EXPECT_THAT(pic.At(3, 3), IsColour(0x20, 0x40, 0x60));
    EXPECT_THAT(pic.At(PicX(0), PicY(0)), IsColour(255, 0, 0));
    EXPECT_THAT(pic.At(PicX(0.6f), PicY(0)), IsColour(0x20, 0x40, 0x60));  // past the red square's edge
    EXPECT_THAT(pic.At(PicX(-2.9f), PicY(3.9f)), IsColour(0, 255, 0));     // inside the scaled one
    EXPECT_EQ(pic.At(PicX(0), PicY(0)).a, 255);                            // the PNG is opaque
}

// An object destroyed during a frame is already missing from the picture that frame presents,
// in the world and on a canvas alike (a design replaced by another must not cover it for a frame).
struct DestroysInUpdate : engine::Component {
    GameObject* doomed = nullptr;
    void Update() override {
        if (doomed) world().Destroy(doomed);
        doomed = nullptr;
    }
};

TEST_F(SdlRendererTest, WhatIsDestroyedInAFrameIsNotDrawnInIt) {
    auto& red = Square("Red", {0, 0}, 255, 0, 0);
    Box("Blue", canvasObject(), {0, -100}, {40, 40}, Color::Hex(0x0000FF));
    const auto before = Frame();
    ASSERT_THAT(before.At(PicX(0), PicY(0)), IsColour(255, 0, 0));
    ASSERT_THAT(before.At(WIDTH / 2, HEIGHT / 2 + 100), IsColour(0, 0, 255));
    auto& killer = world.CreateObject("Killer").AddComponent<DestroysInUpdate>();
    killer.doomed = &red.gameObject();
    world.Find("Blue")->AddComponent<DestroysInUpdate>().doomed = world.Find("Blue");
    app->KeepNextFrame();
    const auto pic = Frame();  // the frame in which both go
    EXPECT_THAT(pic.At(PicX(0), PicY(0)), IsColour(0x20, 0x40, 0x60));
    EXPECT_THAT(pic.At(WIDTH / 2, HEIGHT / 2 + 100), IsColour(0x20, 0x40, 0x60));
}

TEST_F(SdlRendererTest, RotationTintAndMaterialColour) {
    auto& turned = Square("Turned", {0, 0}, 255, 255, 255);
    turned.transform().localRotation = 45;
    turned.color = Color(1, 1, 0);
    auto material = std::make_shared<engine::Material>();
    material->color = Color(1, 0.5f, 1);
    turned.material = material;
    const auto pic = Frame();
    // A diamond now: it reaches 0.7 units along the axes but not into the square's old corner.
    EXPECT_THAT(pic.At(PicX(0.62f), PicY(0)), IsColour(255, 128, 0));
    EXPECT_THAT(pic.At(PicX(0.45f), PicY(0.45f)), IsColour(0x20, 0x40, 0x60));
}

// A bar two units long, red at its left end and blue at its right, turned by whole and half
// quarter turns: each end lands where the turn takes it, and the bar keeps its own shape (a quarter
// turn once drew it unturned, or as streaks of one texel row).
TEST_F(SdlRendererTest, PicturesTurnedByQuarterTurnsLandWhereTheTurnTakesThem) {
    auto bar = std::make_shared<engine::Sprite>();
    bar->name = "two ends";
    bar->width = 16;
    bar->height = 8;
    bar->pixelsPerUnit = 8;
    bar->pixels.resize(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &bar->pixels[(y * 16 + x) * 4];
            p[0] = x < 8 ? 255 : 0;
            p[2] = x < 8 ? 0 : 255;
            p[3] = 255;
        }
    struct Case {
        float degrees;
        Vec2 redEnd;  // where the red end's middle lands, in units from the centre
    };
    const Case cases[] = {{0, {-0.6f, 0}}, {90, {0, -0.6f}}, {-90, {0, 0.6f}}, {180, {0.6f, 0}}, {270, {0, 0.6f}}, {45, {-0.42f, -0.42f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        GameObject& o = world.CreateObject("Bar");
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.sprite = bar;
        o.transform.localRotation = c.degrees;
        const auto pic = Frame();
        EXPECT_THAT(pic.At(PicX(c.redEnd.x), PicY(c.redEnd.y)), IsColour(255, 0, 0));
        EXPECT_THAT(pic.At(PicX(-c.redEnd.x), PicY(-c.redEnd.y)), IsColour(0, 0, 255));
        // Half a unit thick across the bar: a point 0.8 units off its axis is backdrop.
        const Vec2 across{-c.redEnd.y / 0.6f * 0.8f, c.redEnd.x / 0.6f * 0.8f};
        EXPECT_THAT(pic.At(PicX(across.x), PicY(across.y)), IsColour(0x20, 0x40, 0x60));
        o.SetActive(false);
    }
}

TEST_F(SdlRendererTest, SortingOrderDecidesWhatIsOnTop) {
    Square("Top", {0, 0}, 0, 0, 255, 5);
    Square("Under", {0.5f, 0}, 255, 0, 0, -5);  // made later, still drawn first
    const auto pic = Frame();
    EXPECT_THAT(pic.At(PicX(0.25f), PicY(0)), IsColour(0, 0, 255));
    EXPECT_THAT(pic.At(PicX(0.75f), PicY(0)), IsColour(255, 0, 0));
}

TEST_F(SdlRendererTest, MovingBodiesAreDrawnBetweenTheirLastTwoSteps) {
    auto& ball = Square("Ball", {0, 0}, 255, 255, 255);
    ball.transform().localScale = {0.5f, 0.5f, 1};
    auto& body = ball.gameObject().AddComponent<engine::Rigidbody2D>();
    body.Teleport({0, 0});
    body.MovePosition({2, 0});
    // One fixed step of 0.02 s and half of the next: drawn halfway, at x = 1, while it is at x = 2.
    const auto pic = Frame(0.03);
    ASSERT_NEAR(world.time.fixedAlpha, 0.5f, 1e-3);
    EXPECT_EQ(body.position(), Vec2(2, 0));
    EXPECT_THAT(pic.At(PicX(1), PicY(0)), IsColour(255, 255, 255));
    EXPECT_THAT(pic.At(PicX(2), PicY(0)), IsColour(0x20, 0x40, 0x60));
}

// A squash deforms the drawing alone, along any axis, about the sprite's own place; a camera's
// draw offset moves the whole picture while the camera itself stays.
TEST_F(SdlRendererTest, DrawnStretchAndCameraShakeMoveOnlyThePicture) {
    auto& ball = Square("Ball", {1, 0}, 255, 255, 255);
    ball.transform().localScale = {2, 2, 1};  // 60 pixels across
    ball.drawStretch = {0.5f, 1.5f};
    ball.drawStretchAngle = 90;  // squashed along y, stretched along x
    auto pic = Frame();
    EXPECT_THAT(pic.At(PicX(1 + 1.4f), PicY(0)), IsColour(255, 255, 255)) << "wider than its 1-unit half";
    EXPECT_THAT(pic.At(PicX(1), PicY(0.7f)), IsColour(0x20, 0x40, 0x60)) << "flatter than its 1-unit half";
    EXPECT_THAT(pic.At(PicX(1), PicY(0.4f)), IsColour(255, 255, 255));
    EXPECT_EQ(ball.transform().lossyScale().x, 2) << "the scale is the object's own";

    ball.drawStretch = {1, 1};
    camera->drawOffset = {0.5f, 0};
    pic = Frame();
    // The camera looks half a unit further right: the square shows half a unit further left.
    EXPECT_THAT(pic.At(PicX(1 - 1.4f), PicY(0)), IsColour(255, 255, 255));
    EXPECT_THAT(pic.At(PicX(1 + 0.6f), PicY(0)), IsColour(0x20, 0x40, 0x60));
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}).x, WIDTH / 2) << "conversions keep to the real camera";
}

// Pictures are stretched with the smooth filter; a sprite of one colour looks the same either way,
// so it gets the cheaper unfiltered stretch.
TEST(TextureFilterTest, PicturesAreFilteredAndOneColourSpritesAreNot) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        frontend::TextureCache cache(renderer);
        auto mode = [&](const engine::Sprite& s) {
            SDL_ScaleMode m = SDL_ScaleModeBest;
            SDL_GetTextureScaleMode(cache.Get(s), &m);
            return m;
        };
        auto picture = SolidSprite(255, 0, 0);
        picture->pixels.back() = 254;  // one texel a shade less opaque than the rest
        auto translucent = SolidSprite(10, 20, 30);
        for (size_t i = 3; i < translucent->pixels.size(); i += 4) translucent->pixels[i] = 128;
        EXPECT_EQ(mode(*SolidSprite(40, 200, 90)), SDL_ScaleModeNearest);
        EXPECT_EQ(mode(*translucent), SDL_ScaleModeNearest);
        EXPECT_EQ(mode(*picture), SDL_ScaleModeLinear);
        SDL_ScaleMode glow = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(cache.Glow(), &glow);
        EXPECT_EQ(glow, SDL_ScaleModeLinear) << "the lights' soft glow";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// An upright picture is copied with its texture's filter: a black and a white texel stretched
// over 60 pixels blend through greys between them (a triangle-by-triangle fill would show only
// the two texels' colours).
TEST_F(SdlRendererTest, AStretchedPictureIsFiltered) {
    auto sprite = SolidSprite(0, 0, 0, 2, 2);
    for (size_t i : {4u, 5u, 6u, 12u, 13u, 14u}) sprite->pixels[i] = 255;  // the right column white
    auto& image = Ui("Stretched", canvasObject(), {0, 0}, {60, 20}).gameObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    const auto pic = Frame();
    int greys = 0;
    for (int x = WIDTH / 2 - 30; x < WIDTH / 2 + 30; ++x) {
        const int v = pic.At(x, HEIGHT / 2).g;
        greys += v > 40 && v < 215;
    }
    EXPECT_GE(greys, 10);
    EXPECT_THAT(pic.At(WIDTH / 2 - 28, HEIGHT / 2), IsColour(0, 0, 0));
    EXPECT_THAT(pic.At(WIDTH / 2 + 27, HEIGHT / 2), IsColour(255, 255, 255));
}

// The cells of a sliced image placed at fractional positions meet without a gap between them.
TEST_F(SdlRendererTest, ASlicedImageAtFractionalEdgesHasNoGaps) {
    auto sprite = SolidSprite(255, 255, 255, 16, 16);
    sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = 5;
    auto& rt = Ui("Panel", canvasObject(), {0.3f, 0.4f}, {91.3f, 47.7f});
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    image.type = engine::Image::Type::Sliced;
    const auto pic = Frame();
    const int left = WIDTH / 2 - 43, right = WIDTH / 2 + 43, top = HEIGHT / 2 - 21, bottom = HEIGHT / 2 + 21;
    int holes = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) holes += pic.At(x, y).Brightness() < 600;
    EXPECT_EQ(holes, 0);
}

TEST_F(SdlRendererTest, DarknessPassDimsLitSpritesAndLightsPoolsAroundPointLights) {
    auto& floor = Square("Floor", {0, 0}, 255, 255, 255, -10);
    floor.transform().localScale = {8, 12, 1};
    auto unlit = std::make_shared<engine::Material>();
    unlit->lit = false;
    Square("Neon", {2, 3}, 255, 255, 255).material = unlit;
    auto& global = world.CreateObject("Global").AddComponent<engine::Light2D>();
    global.kind = engine::Light2D::Kind::Global;
    global.intensity = 0.2f;
    GameObject& lamp = world.CreateObject("Lamp");
    lamp.transform.localPosition = {-1, -2};
    auto& point = lamp.AddComponent<engine::Light2D>();
    point.range = 1.5f;
    point.color = Color(1, 0.5f, 0.5f);

    const auto pic = Frame();
    const Pixel dark = pic.At(PicX(2), PicY(-2)), lit = pic.At(PicX(-1), PicY(-2));
    EXPECT_LT(dark.Brightness(), 3 * 80);                            // about a fifth of white
    EXPECT_GT(dark.Brightness(), 3 * 30);                            // but not black
    EXPECT_GT(lit.r, 240);                                           // the pool is as bright as the light
    EXPECT_GT(lit.r, lit.g + 20);                                    // and takes its reddish colour
    EXPECT_LT(pic.At(PicX(-1), PicY(-0.7f)).r, lit.r);               // fading towards its range
    EXPECT_THAT(pic.At(PicX(2), PicY(3)), IsColour(255, 255, 255));  // unlit sprites ignore the dark
}

TEST_F(SdlRendererTest, ParticlesAreDrawn) {
    GameObject& o = world.CreateObject("Sparks");
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.rateOverTime = 0;
    ps.startSpeedMin = ps.startSpeedMax = 0;
    ps.startSizeMin = ps.startSizeMax = 1;
    ps.startLifetimeMin = ps.startLifetimeMax = 100;
    ps.startColor = ps.startColorAlt = Color(1, 0, 1);
    ps.additive = false;
    ps.sprite = SolidSprite(255, 255, 255);
    ps.Emit(1);
    const auto pic = Frame();
    EXPECT_THAT(pic.At(PicX(0), PicY(0)), IsColour(255, 0, 255));
}

TEST_F(SdlRendererTest, ParticlesInsideACanvasAreDrawnWithItInItsUnitsAndClippedByItsMasks) {
    auto particlesAt = [this](GameObject& parent, const char* name, Vec2 at) -> engine::ParticleSystem& {
        GameObject& node = Ui(name, parent, at, {10, 10}).gameObject();
        auto& ps = world.CreateObject("Particle", &node).AddComponent<engine::ParticleSystem>();
        ps.rateOverTime = 0;
        ps.startSpeedMin = ps.startSpeedMax = 0;
        ps.startSizeMin = ps.startSizeMax = 16;  // canvas units
        ps.startLifetimeMin = ps.startLifetimeMax = 100;
        ps.startColor = ps.startColorAlt = Color(1, 1, 0);
        ps.additive = false;
        ps.sprite = SolidSprite(255, 255, 255);
        ps.Stop(true, true);
        return ps;
    };
    Box("Under", canvasObject(), {0, 0}, {40, 40}, Color(0, 0, 1));
    GameObject& viewport = Ui("Viewport", canvasObject(), {0, -80}, {30, 30}).gameObject();
    viewport.AddComponent<engine::RectMask2D>();
    world.ui().Layout(world);  // the particles start where the layout puts their canvas node
    particlesAt(canvasObject(), "Shown", {0, 0}).Emit(1);
    particlesAt(viewport, "Masked", {30, 0}).Emit(1);  // outside its viewport
    const auto pic = Frame();
    const int cx = WIDTH / 2, cy = HEIGHT / 2;
    EXPECT_THAT(pic.At(cx, cy), IsColour(255, 255, 0)) << "drawn over the box that comes before it";
    EXPECT_THAT(pic.At(cx + 14, cy), IsColour(0, 0, 255)) << "16 canvas units wide, no more";
    EXPECT_THAT(pic.At(cx + 30, cy + 80), IsColour(0x20, 0x40, 0x60)) << "clipped by the mask";
}

TEST_F(SdlRendererTest, OverlayUiIsOnTopAndCameraCanvasesSortWithTheWorld) {
    Square("Sprite", {0, 0}, 255, 0, 0);
    Box("Overlay", canvasObject(), {-30, 0}, {20, 20}, Color(0, 1, 0));
    GameObject& back = world.CreateObject("Backdrop Canvas");
    back.AddComponent<engine::RectTransform>();
    auto& backCanvas = back.AddComponent<engine::Canvas>();
    backCanvas.renderMode = engine::Canvas::Mode::Camera;
    backCanvas.sortingOrder = -1;
    backCanvas.referenceResolution = {WIDTH, HEIGHT};
    Box("Behind", back, {0, 0}, {200, 300}, Color(0, 0, 1));
    const auto pic = Frame();
    EXPECT_THAT(pic.At(WIDTH / 2 - 30, HEIGHT / 2), IsColour(0, 255, 0));  // the overlay covers the sprite
    EXPECT_THAT(pic.At(WIDTH / 2 + 5, HEIGHT / 2), IsColour(255, 0, 0));   // the sprite covers the backdrop
    EXPECT_THAT(pic.At(5, 5), IsColour(0, 0, 255));                        // which covers the clear colour
}

TEST_F(SdlRendererTest, ImagesFillRadiallyAndHorizontally) {
    auto& ring = Box("Ring", canvasObject(), {0, 60}, {100, 100}, Color(1, 1, 1));
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;  // from the top, clockwise: half a turn fills the right half
    ring.fillAmount = 0.5f;
    auto& bar = Box("Bar", canvasObject(), {0, -80}, {100, 20}, Color(1, 0, 0));
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    const auto pic = Frame();
    const int cx = WIDTH / 2, ringY = HEIGHT / 2 - 60, barY = HEIGHT / 2 + 80;
    EXPECT_THAT(pic.At(cx + 30, ringY - 30), IsColour(255, 255, 255));
    EXPECT_THAT(pic.At(cx + 30, ringY + 30), IsColour(255, 255, 255));
    EXPECT_THAT(pic.At(cx - 30, ringY - 30), IsColour(0x20, 0x40, 0x60));
    EXPECT_THAT(pic.At(cx - 40, barY), IsColour(255, 0, 0));  // the first quarter from the left
    EXPECT_THAT(pic.At(cx - 20, barY), IsColour(0x20, 0x40, 0x60));
}

// A full-screen picture in a window of another shape: it keeps its own shape and shows its middle,
// rather than stretching its top and bottom into the window, and draws nothing past its rectangle.
TEST_F(SdlRendererTest, ACoveringImageShowsItsMiddleWithoutStretching) {
    // Three bands from the top: red, green, blue, in a picture three times taller than wide.
    auto bands = std::make_shared<engine::Sprite>();
    bands->name = "bands";
    bands->width = 4;
    bands->height = 12;
    bands->pixelsPerUnit = 4;
    bands->pixels.resize(4 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &bands->pixels[static_cast<size_t>(y * 4 + x) * 4];
            p[0] = y < 4 ? 255 : 0;
            p[1] = y >= 4 && y < 8 ? 255 : 0;
            p[2] = y >= 8 ? 255 : 0;
            p[3] = 255;
        }
    auto& wide = Box("Wide", canvasObject(), {0, 0}, {160, 80}, Color(1, 1, 1));
    wide.sprite = bands;
    wide.coverAspect = true;
    const auto pic = Frame();
    const int cx = WIDTH / 2, cy = HEIGHT / 2;
    EXPECT_THAT(pic.At(cx, cy - 36), IsColour(0, 255, 0));  // the top edge shows the middle band
    EXPECT_THAT(pic.At(cx, cy + 36), IsColour(0, 255, 0));  // and so does the bottom edge
    EXPECT_THAT(pic.At(cx - 76, cy), IsColour(0, 255, 0));  // the width is filled
    EXPECT_THAT(pic.At(cx + 76, cy), IsColour(0, 255, 0));
    EXPECT_THAT(pic.At(cx, cy - 50), IsColour(0x20, 0x40, 0x60));  // the overhang is cropped
    EXPECT_THAT(pic.At(cx, cy + 50), IsColour(0x20, 0x40, 0x60));
}

TEST_F(SdlRendererTest, GroupsFadeMasksClipAndDisabledButtonsDim) {
    GameObject& faded = Ui("Faded", canvasObject(), {0, 100}, {200, 60}).gameObject();
    faded.AddComponent<engine::CanvasGroup>().alpha = 0;
    Box("Hidden", faded, {0, 0}, {200, 60}, Color(1, 0, 0));

    GameObject& viewport = Ui("Viewport", canvasObject(), {0, 0}, {60, 60}).gameObject();
    viewport.AddComponent<engine::RectMask2D>();
    Box("Content", viewport, {0, 0}, {180, 40}, Color(0, 1, 0));

    auto& button = Box("Button", canvasObject(), {0, -100}, {80, 40}, Color(1, 1, 1));
    auto& b = button.gameObject().AddComponent<engine::Button>();
    b.interactable = false;
    b.disabledTint = Color(0.5f, 0.5f, 0.5f, 1);

    const auto pic = Frame();
    const int cx = WIDTH / 2, cy = HEIGHT / 2;
    EXPECT_THAT(pic.At(cx, cy - 100), IsColour(0x20, 0x40, 0x60));  // alpha 0: nothing
    EXPECT_THAT(pic.At(cx + 25, cy), IsColour(0, 255, 0));          // inside the mask
    EXPECT_THAT(pic.At(cx + 50, cy), IsColour(0x20, 0x40, 0x60));   // the content goes on, clipped
    EXPECT_THAT(pic.At(cx, cy + 100), IsColour(128, 128, 128));
}

TEST_F(SdlRendererTest, TextIsDrawnInItsRectangleAndRenderedOnlyWhenItChanges) {
    auto& rt = Ui("Label", canvasObject(), {0, 0}, {180, 60});
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = "HELLO";
    label.fontSize = 40;
    label.bold = true;
    label.color = Color(1, 1, 1);
    ASSERT_TRUE(app->renderer().text().HasFonts());

    auto pic = Frame();
    const int x0 = WIDTH / 2 - 90, y0 = HEIGHT / 2 - 30;
    const int inside = pic.CountBright(x0, y0, 180, 60, 600);
    EXPECT_GT(inside, 300);                               // the strokes of five bold letters at 40 pixels
    EXPECT_EQ(pic.CountBright(0, 0, WIDTH, y0, 600), 0);  // nothing bright above the label

    // Steady frames reuse the rendered label; a new text renders once more.
    const long long renders = app->renderer().text().renders();
    Frame();
    Frame();
    EXPECT_EQ(app->renderer().text().renders(), renders);
    label.text = "HELLO!";
    Frame();
    EXPECT_EQ(app->renderer().text().renders(), renders + 1);

    // Right alignment moves a short label's ink to the right third.
    label.text = "HI";
    label.alignment = engine::TextAnchor::MiddleRight;
    pic = Frame();
    EXPECT_GT(pic.CountBright(x0 + 120, y0, 60, 60, 600), 100);
    EXPECT_EQ(pic.CountBright(x0, y0, 120, 60, 600), 0);
}

// A red message over a white card: with its outline it gets a dark rim round its red strokes, so
// it reads over a light card; without, nothing dark is drawn at all.
TEST_F(SdlRendererTest, AnOutlinedLabelHasADarkRimAndKeepsItsColour) {
    Box("Card", canvasObject(), {0, 0}, {200, 100}, Color(1, 1, 1));
    auto& rt = Ui("Label", canvasObject(), {0, 0}, {180, 60});
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = "HELLO";
    label.fontSize = 40;
    label.bold = true;
    label.color = Color(1, 0, 0);
    const int x0 = WIDTH / 2 - 90, y0 = HEIGHT / 2 - 30;
    auto count = [&](const sdltest::Picture& pic, auto keep) {
        int n = 0;
        for (int y = y0; y < y0 + 60; ++y)
            for (int x = x0; x < x0 + 180; ++x) n += keep(pic.At(x, y));
        return n;
    };
    auto dark = [](Pixel p) { return p.Brightness() < 120; };
    auto red = [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "outlined" : "plain");
        label.outline = outline;
        const auto pic = Frame();
        EXPECT_GT(count(pic, red), 150) << "the red strokes show";
        if (outline)
            EXPECT_GT(count(pic, dark), 300);
        else
            EXPECT_EQ(count(pic, dark), 0);
    }
}

TEST_F(SdlRendererTest, TextFollowsTheWindowsScale) {
    // A canvas made for twice this window shows its text at half the pixel size.
    canvas->referenceResolution = {2 * WIDTH, 2 * HEIGHT};
    auto& rt = Ui("Label", canvasObject(), {0, 0}, {360, 120});
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = "HELLO";
    label.fontSize = 80;
    label.bold = true;
    const auto pic = Frame();
    EXPECT_GT(pic.CountBright(WIDTH / 2 - 90, HEIGHT / 2 - 30, 180, 60, 600), 300);
    EXPECT_EQ(pic.CountBright(0, 0, WIDTH, HEIGHT / 2 - 30, 600), 0);
    // The label it rendered is the one at 40 pixels: asking for that one renders nothing new.
    frontend::TextCache& text = app->renderer().text();
    const long long renders = text.renders();
    EXPECT_GT(text.Get("HELLO", 40, true, 180, frontend::TextAlign::Center).height, 0);
    EXPECT_EQ(text.renders(), renders);
}

TEST_F(SdlRendererTest, ASpriteWhosePixelsChangeIsUploadedAgain) {
    auto& s = Square("Changing", {0, 0}, 255, 0, 0);
    EXPECT_THAT(Frame().At(PicX(0), PicY(0)), IsColour(255, 0, 0));
    for (size_t i = 0; i < s.sprite->pixels.size(); i += 4) s.sprite->pixels[i] = 0, s.sprite->pixels[i + 2] = 255;
    ++s.sprite->version;
    EXPECT_THAT(Frame().At(PicX(0), PicY(0)), IsColour(0, 0, 255));
}

TEST_F(SdlRendererTest, BrokenSpritesAndEmptyScenesDrawSafely) {
    auto& broken = Square("Broken", {0, 0}, 255, 0, 0);
    broken.sprite->pixels.resize(10);  // fewer pixels than its size says
    Box("No sprite, no size", canvasObject(), {0, 0}, {0, 0}, Color(1, 0, 0));
    auto pic = Frame();
    EXPECT_THAT(pic.At(PicX(0), PicY(0)), IsColour(0x20, 0x40, 0x60));
    world.Destroy(&camera->gameObject());
    world.Tick(1.0 / 60);
    pic = Frame();
    EXPECT_THAT(pic.At(3, 3), IsColour(0, 0, 0));  // no camera: the UI alone over black
}

}  // namespace
