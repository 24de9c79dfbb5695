// A window's first frame can be a quick one: the backdrop and the title alone, the whole menu a
// frame later. That frame must show them exactly as the whole menu does, and nothing else of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TextCache.h"
#include "engine/BackgroundTask.h"
#include "frontend/sdl/TextureCache.h"
#include "scenes/Boot.h"
#include "tests/frontend/sdl/RealGameWindow.h"

namespace {

constexpr int WIDTH = 270, HEIGHT = 480;

// A screen rectangle of an object (engine pixels, y up) as rows and columns of the read-back frame.
struct Box {
    int x0, y0, x1, y1;
};
// `margin` pixels more all round takes in what filtering spreads past the edge.
Box BoxOf(engine::World& world, const std::string& name, int margin = 0) {
    engine::GameObject* object = world.Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {0, 0, 0, 0};
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect;
    auto clampX = [](float v) { return std::clamp(static_cast<int>(v), 0, WIDTH); };
    auto clampY = [](float v) { return std::clamp(static_cast<int>(v), 0, HEIGHT); };
    return {clampX(r.x - margin), clampY(HEIGHT - r.yMax() - margin), clampX(r.xMax() + margin + 1),
            clampY(HEIGHT - r.y + margin + 1)};
}

// How many pixels of the box differ between two frames of the same size.
int Differing(const frontend::SdlRenderer::Pixels& a, const frontend::SdlRenderer::Pixels& b, const Box& box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
            n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
        }
    return n;
}

class QuickFirstFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Open(WIDTH, HEIGHT));
        // The menu's ball bounces anywhere, over the title too: out of the way, it cannot tell
        // the two frames apart by where it happens to be.
        if (engine::GameObject* ball = window.world.Find("Ball")) ball->SetActive(false);
        window.Frames(2);
    }
    frontend::SdlRenderer::Pixels Rendered(bool quick) {
        frontend::SdlRenderer& r = window.app->renderer();
        if (quick) r.QuickNextFrame();
        r.Render(window.world);
        EXPECT_EQ(r.lastFrameQuick(), quick);
        frontend::SdlRenderer::Pixels pixels;
        EXPECT_TRUE(r.ReadBack(pixels));
        return pixels;
    }
    sdltest::RealGameWindow window;
};

TEST_F(QuickFirstFrameTest, ShowsTheTitleAndBackdropAsTheMenuDoesWithoutTheButtons) {
    const frontend::SdlRenderer::Pixels whole = Rendered(false), quick = Rendered(true);
    ASSERT_EQ(whole.rgba.size(), quick.rgba.size());
    const Box title = BoxOf(window.world, "TitleText", 2);
    EXPECT_EQ(Differing(whole, quick, title), 0) << "the title looks otherwise";
    // Where the Play button is, the quick frame shows the backdrop alone: the menu without its
    // canvas draws just that there.
    const Box play = BoxOf(window.world, "PlayButton");
    std::map<std::string, Box> boxes;
    for (const char* name : {"CoinsPanel", "SettingsButton", "WheelButton", "DailyBonusButton"})
        boxes[name] = BoxOf(window.world, name);
    EXPECT_GT(Differing(whole, quick, play), (play.x1 - play.x0) * (play.y1 - play.y0) / 4) << "the Play button shows";
    engine::GameObject* menu = window.world.Find("MainMenuCanvas");
    ASSERT_NE(menu, nullptr);
    menu->SetActive(false);
    const frontend::SdlRenderer::Pixels backdrop = Rendered(false);
    EXPECT_EQ(Differing(backdrop, quick, play), 0) << "the quick frame shows more than the backdrop there";
    EXPECT_GT(Differing(backdrop, quick, title), 0) << "no title in the quick frame";
    // The same for the top bar's diamond counter and switches, and the timed rewards at the foot.
    for (const char* name : {"CoinsPanel", "SettingsButton", "WheelButton", "DailyBonusButton"})
        EXPECT_EQ(Differing(backdrop, quick, boxes.at(name)), 0) << name << " shows in the quick frame";
}

TEST_F(QuickFirstFrameTest, OnlyTheFrameAskedForIsQuickAndAKeptOneNeverIs) {
    frontend::SdlRenderer& r = window.app->renderer();
    r.QuickNextFrame();
    window.Frames(1);
    EXPECT_TRUE(r.lastFrameQuick());
    window.Frames(1);
    EXPECT_FALSE(r.lastFrameQuick()) << "the frame after the quick one shows everything";
    // A screenshot is what the player sees: the frame kept for it is whole even when asked quick.
    r.QuickNextFrame();
    r.KeepNextFrame();
    window.Frames(1);
    EXPECT_FALSE(r.lastFrameQuick());
}

TEST(QuickFirstFrameWindow, AWindowAskedForItDrawsItsFirstFrameQuickThenWhole) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        game::Services::Get() = game::Services{};
        engine::World world;
        frontend::SdlOptions options{WIDTH, HEIGHT, false, false};
        options.quickFirstFrame = asked;
        std::string error;
        auto app = frontend::SdlApp::Create(world, options, &error);
        ASSERT_NE(app, nullptr) << error;
        int shown = 0;
        app->OnNextFrameShown([&] { ++shown; });
        app->OnNextFrameShown([&] { shown += 10; });  // both run, in the order asked
        ASSERT_TRUE(app->Frame(1.0 / 60));
        EXPECT_EQ(shown, 11);
        EXPECT_EQ(app->renderer().lastFrameQuick(), asked);
        ASSERT_TRUE(app->Frame(1.0 / 60));
        EXPECT_FALSE(app->renderer().lastFrameQuick());
        EXPECT_EQ(shown, 11) << "called once only";
    }
}

TEST(QuickFirstFrameWindow, TheWholeScreenFollowsAQuickFirstFrameWithoutWaitingForItsTurn) {
    // At one frame a second a paced window waits a second between frames; after the quick first
    // frame it does not, and its third frame comes a period after its second.
    game::Services::Get() = game::Services{};
    engine::World world;
    world.time.targetFrameRate = 1;
    frontend::SdlOptions options{WIDTH, HEIGHT, false, false};
    options.vsync = false;
    options.quickFirstFrame = true;
    std::string error;
    auto app = frontend::SdlApp::Create(world, options, &error);
    ASSERT_NE(app, nullptr) << error;
    std::vector<std::chrono::steady_clock::time_point> starts;
    app->SetBeforeFrame([&] {
        starts.push_back(std::chrono::steady_clock::now());
        if (starts.size() == 3) app->Quit();
    });
    app->Run();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_LT(starts[1] - starts[0], std::chrono::milliseconds(500)) << "the whole screen waited for its turn";
    EXPECT_GE(starts[2] - starts[1], std::chrono::milliseconds(900)) << "the frames after it are paced as ever";
}

// A screen's first frames (a quick one, the whole screen, the one that keeps its backdrop from the
// window, then one from that cache) drawn as a window starts: frame by frame the same pixels
// whether the game stretches the backdrop's picture itself or SDL does.
struct FirstFrames {
    std::vector<frontend::SdlRenderer::Pixels> frames;
    std::vector<int> ownStretches;  // the game's own stretches so far, after each frame
    std::vector<long long> labels;  // labels rasterised so far, after each frame
    int prefetched = 0;             // textures made from pictures read ahead
    int ownTriangles = 0;           // turned quads the game filled itself in the first three frames
};

// A picture read as its own file gives it, a little late: as from a slow disk, the first frames
// then wait for the pictures read ahead.
class SlowPixels : public engine::PixelSource {
public:
    explicit SlowPixels(std::shared_ptr<const engine::PixelSource> inner) : inner_(std::move(inner)) {}
    std::vector<uint8_t> ReadPixels() const override {
        ++reads;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        return inner_->ReadPixels();
    }
    static inline std::atomic<int> reads{0};

private:
    std::shared_ptr<const engine::PixelSource> inner_;
};

// Gives every baked picture under `object` a slow source; `undo` puts the old ones back.
void SlowDown(engine::GameObject& object, std::vector<std::pair<engine::SpritePtr, std::shared_ptr<const engine::PixelSource>>>& undo) {
    auto slow = [&](const engine::SpritePtr& sprite) {
        if (!sprite || !sprite->source || dynamic_cast<const SlowPixels*>(sprite->source.get())) return;
        undo.emplace_back(sprite, sprite->source);
        sprite->source = std::make_shared<SlowPixels>(sprite->source);
    };
    for (const auto& c : object.components()) {
        if (auto* image = dynamic_cast<engine::Image*>(c.get())) slow(image->sprite);
        if (auto* renderer = dynamic_cast<engine::SpriteRenderer*>(c.get())) slow(renderer->sprite);
    }
    for (engine::Transform* child : object.transform.children()) SlowDown(child->gameObject(), undo);
}

// `own`: the game stretches and blends itself; `prefetch`: the pictures are read ahead as a
// window's first frame does; `slow`: read slowly, so the frames wait for them.
FirstFrames DrawFirstFrames(bool own, bool prefetch, int width, int height, bool slow = false) {
    platform::MemorySettingsStore store;
    platform::AppSettings settings;
    game::Services& services = game::Services::Get();
    services = game::Services{};
    services.store = &store;
    services.settings = &settings;
    FirstFrames out;
    {
        engine::World world;
        world.random.Seed(11);
        std::string error;
        auto app = frontend::SdlApp::Create(world, {width, height, false, false}, &error);
        EXPECT_NE(app, nullptr) << error;
        if (!app) return out;
        frontend::SdlRenderer& r = app->renderer();
        r.BlendOwn(own);
        // Nothing read ahead while the screen is built (nor, when slowed, before its pictures are).
        if (!prefetch || slow) world.SetDrawer(nullptr);
        scenes::Boot(world);
        world.SetDrawer(&r);
        if (engine::GameObject* ball = world.Find("Ball")) ball->SetActive(false);
        std::vector<std::pair<engine::SpritePtr, std::shared_ptr<const engine::PixelSource>>> undo;
        if (slow)
            for (engine::Transform* root : world.roots()) SlowDown(root->gameObject(), undo);
        const int readsBefore = SlowPixels::reads.load();
        if (prefetch) r.PrefetchPictures(world);
        // The thread is on its first picture before the first frame asks for it.
        for (int i = 0; slow && i < 5000 && SlowPixels::reads.load() == readsBefore; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int frame = 0; frame < 4; ++frame) {
            world.SetDrawer(nullptr);  // the tick alone; the frame is drawn below and read back
            world.Tick(1.0 / 60);
            world.SetDrawer(&r);
            if (frame == 0) r.QuickNextFrame();
            r.Render(world);
            EXPECT_EQ(r.lastFrameQuick(), frame == 0);
            out.frames.emplace_back();
            EXPECT_TRUE(r.ReadBack(out.frames.back()));
            out.ownStretches.push_back(r.ownStretches());
            out.labels.push_back(r.text().renders());
            if (frame == 2) out.ownTriangles = r.ownTriangles();
        }
        out.prefetched = r.textures().prefetched();
        for (auto& [sprite, source] : undo) sprite->source = source;
    }
    services = game::Services{};
    return out;
}

TEST(QuickFirstFrameWindow, TheFirstFramesLookTheSameWithTheGameStretchingTheBackdropAndPicturesReadAhead) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const FirstFrames mine = DrawFirstFrames(true, true, width, height);
        const FirstFrames bySdl = DrawFirstFrames(false, false, width, height);
        ASSERT_EQ(mine.frames.size(), 4u);
        ASSERT_EQ(bySdl.frames.size(), 4u);
        for (size_t i = 0; i < mine.frames.size(); ++i) {
            ASSERT_EQ(mine.frames[i].rgba.size(), bySdl.frames[i].rgba.size());
            const Box all{0, 0, mine.frames[i].width, mine.frames[i].height};
            EXPECT_EQ(Differing(mine.frames[i], bySdl.frames[i], all), 0) << size << ", frame " << i;
        }
        // The first three frames stretch the backdrop's picture afresh (the third then keeps it),
        // the fourth copies the kept one; SDL's way never stretches it here.
        EXPECT_EQ(mine.ownStretches, (std::vector<int>{1, 2, 3, 3})) << size;
        EXPECT_EQ(bySdl.ownStretches, (std::vector<int>{0, 0, 0, 0})) << size;
        // Most of the screen's pictures came from the thread (one the frame wants before the
        // thread gets to it is read by the frame itself).
        if (engine::BackgroundTask::THREADS) {
            EXPECT_GT(mine.prefetched, 5) << size;
        }
        EXPECT_EQ(bySdl.prefetched, 0) << size;
        // The turned quads of the first three frames (the backdrop's stars) are left to SDL: the
        // check of the game's own filling would cost the first frame more than they do.
        EXPECT_EQ(mine.ownTriangles, 0) << size;
    }
}

// While the first frame waits for a picture still being read, the labels of the whole menu are
// rasterised: the menu's frame then has none left to make, and every frame looks as it would have.
TEST(QuickFirstFrameWindow, TheWaitForSlowPicturesRasterisesTheMenusLabelsAndChangesNoPixel) {
    if (!engine::BackgroundTask::THREADS) GTEST_SKIP() << "a build without threads reads nothing ahead";
    const FirstFrames slow = DrawFirstFrames(true, true, 540, 960, true);
    const FirstFrames bySdl = DrawFirstFrames(false, false, 540, 960);
    ASSERT_EQ(slow.frames.size(), 4u);
    ASSERT_EQ(bySdl.frames.size(), 4u);
    for (size_t i = 0; i < slow.frames.size(); ++i) {
        ASSERT_EQ(slow.frames[i].rgba.size(), bySdl.frames[i].rgba.size());
        const Box all{0, 0, slow.frames[i].width, slow.frames[i].height};
        EXPECT_EQ(Differing(slow.frames[i], bySdl.frames[i], all), 0) << "frame " << i;
    }
    // Drawn in turn, the quick frame makes only the title's labels and the menu's frame the rest.
    ASSERT_GE(bySdl.labels[1], bySdl.labels[0] + 3) << "the whole menu shows labels of its own";
    EXPECT_EQ(slow.labels[1], slow.labels[0]) << "the menu's labels were left for its own frame";
    EXPECT_EQ(slow.labels[0], bySdl.labels[1]) << "the same labels, each made once";
}

}  // namespace
