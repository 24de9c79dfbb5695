// Shared pieces of the SDL front end's tests: an off-screen window on a world, plain sprites made
// here (so a drawing check does not depend on the art kit), and a PNG read back as pixels.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/sdl/SdlApp.h"

namespace sdltest {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    int Brightness() const { return r + g + b; }
};
inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")"; }

// A PNG read back; (x, y) from the top-left corner as image viewers show it.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return;
        width = rgba->w;
        height = rgba->h;
        pixels.resize(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<size_t>(width) * 4);
        SDL_FreeSurface(rgba);
    }
    bool ok() const { return width > 0; }
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of the box (top-left x, y, size w × h) are brighter than `threshold`.
    int CountBright(int x, int y, int w, int h, int threshold) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += At(i, j).Brightness() > threshold;
        return n;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// A sprite of one colour, `size` pixels square at `ppu` pixels a unit.
inline engine::SpritePtr SolidSprite(uint8_t r, uint8_t g, uint8_t b, int size = 8, float ppu = 8) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "solid";
    s->width = s->height = size;
    s->pixelsPerUnit = ppu;
    s->pixels.resize(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < s->pixels.size(); i += 4) {
        s->pixels[i] = r;
        s->pixels[i + 1] = g;
        s->pixels[i + 2] = b;
        s->pixels[i + 3] = 255;
    }
    return s;
}

// A picture whose texels all differ (its stretch is filtered, as a design's backdrop is), 16 x 24
// pixels at 16 a unit: red rising from `red` by `redStep` across, green down, blue falling from `blue`.
inline engine::SpritePtr GradientSprite(uint8_t red, uint8_t redStep, uint8_t blue) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "gradient";
    s->width = 16;
    s->height = 24;
    s->pixelsPerUnit = 16;
    s->pixels.resize(static_cast<size_t>(s->width) * s->height * 4);
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
            uint8_t* p = &s->pixels[(static_cast<size_t>(y) * s->width + x) * 4];
            p[0] = static_cast<uint8_t>(red + x * redStep);
            p[1] = static_cast<uint8_t>(y * 10);
            p[2] = static_cast<uint8_t>(blue - x * 5);
            p[3] = 255;
        }
    return s;
}

inline std::filesystem::path TempPath(const std::string& name) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() / ("qv_sdl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / (std::string(info->test_suite_name()) + "_" + info->name() + "_" + name);
}

// An off-screen window of 200 × 300 pixels on a world with a camera showing 10 units of height
// (30 pixels a unit), centred on the origin, and an overlay canvas at 1:1 scale.
class OffscreenTest : public testing::Test {
protected:
    static constexpr int WIDTH = 200, HEIGHT = 300;

    void SetUp() override {
        std::string error;
        app = frontend::SdlApp::Create(world, {WIDTH, HEIGHT, false, false}, &error);
        ASSERT_NE(app, nullptr) << error;
        engine::GameObject& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = engine::Color::Hex(0x204060);
        engine::GameObject& c = world.CreateObject("Canvas");
        c.AddComponent<engine::RectTransform>();
        canvas = &c.AddComponent<engine::Canvas>();
        canvas->referenceResolution = {WIDTH, HEIGHT};
    }

    // Runs a frame and reads back what it drew through a PNG.
    Picture Frame(double delta = 1.0 / 60) {
        app->PumpEvents();
        world.Tick(delta);
        return Shot();
    }
    Picture Shot() {
        const std::string path = TempPath("frame.png").string();
        EXPECT_TRUE(app->SaveScreenshot(path));
        return Picture(path);
    }
    // A backdrop canvas drawn before everything else, its picture stretched to cover the screen.
    engine::Image& Backdrop(engine::SpritePtr sprite) {
        engine::GameObject& canvasObject = world.CreateObject("BackgroundCanvas");
        canvasObject.AddComponent<engine::RectTransform>();
        auto& c = canvasObject.AddComponent<engine::Canvas>();
        c.renderMode = engine::Canvas::Mode::Camera;
        c.sortingOrder = -100;
        c.referenceResolution = {WIDTH, HEIGHT};
        engine::GameObject& picture = world.CreateObject("Picture", &canvasObject);
        picture.AddComponent<engine::RectTransform>().Stretch();
        auto& image = picture.AddComponent<engine::Image>();
        image.sprite = std::move(sprite);
        image.coverAspect = true;
        return image;
    }
    // Screen pixel (y up, the engine's) of a world point, as picture coordinates (y down).
    static int PicX(float worldX) { return static_cast<int>(WIDTH / 2 + worldX * 30); }
    static int PicY(float worldY) { return static_cast<int>(HEIGHT / 2 - worldY * 30); }

    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace sdltest
