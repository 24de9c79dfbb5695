// The window's part of the loop, off-screen: events reach the world, the app goes to the
// background and back, the loop runs and ends, and screenshots and sharing work.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/sdl/ClipboardShareSheet.h"
#include "art/AssetBacklog.h"
#include "art/AssetStore.h"
#include "art/SoundKit.h"
#include "tests/demo/sdl/DemoScene.h"
#include "game/core/GameManager.h"
#include "game/services/Services.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

namespace {

using engine::Vec2;

// Writes down what the game would see each frame.
class Watcher : public engine::Component {
public:
    void Update() override {
        const engine::Input& in = world().input;
        if (in.touchCount > 0) phases.push_back(in.firstTouch.phase);
        backs += in.backPressed;
        ++frames;
        if (quitAfter > 0 && frames == quitAfter) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<engine::TouchPhase> phases;
    std::vector<bool> pauses;
    int backs = 0, frames = 0, quitAfter = 0;
};

void Push(Uint32 type, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

void PushWindow(SDL_WindowEventID what, SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

class SdlAppTest : public sdltest::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        watcher = &world.CreateObject("Watcher").AddComponent<Watcher>();
    }
    void Step() {
        app->PumpEvents();
        world.Tick(1.0 / 60);
    }
    Watcher* watcher = nullptr;
};

TEST_F(SdlAppTest, TheWorldDrawsAtTheWindowsSize) {
    EXPECT_EQ(world.screen.width, WIDTH);
    EXPECT_EQ(world.screen.height, HEIGHT);
    EXPECT_NE(app->audio(), nullptr);  // the dummy audio driver still opens a device
}

TEST_F(SdlAppTest, AClickGoesToTheButtonUnderIt) {
    auto& rt = world.CreateObject("Button", &canvas->gameObject()).AddComponent<engine::RectTransform>();
    rt.anchoredPosition = {0, -100};
    rt.sizeDelta = {80, 40};
    rt.gameObject().AddComponent<engine::Image>();
    int clicks = 0;
    rt.gameObject().AddComponent<engine::Button>().AddListener([&] { ++clicks; });
    Step();  // lays the button out

    // Window y runs down: the button's centre is 100 pixels below the middle.
    Push(SDL_MOUSEBUTTONDOWN, WIDTH / 2, HEIGHT / 2 + 100);
    Push(SDL_MOUSEBUTTONUP, WIDTH / 2, HEIGHT / 2 + 100);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(clicks, 1);
    ASSERT_GE(watcher->phases.size(), 2u);
    EXPECT_EQ(watcher->phases.front(), engine::TouchPhase::Began);
    EXPECT_EQ(watcher->phases.back(), engine::TouchPhase::Ended);

    Push(SDL_MOUSEBUTTONDOWN, 10, 10);
    Push(SDL_MOUSEBUTTONUP, 10, 10);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlAppTest, LosingFocusOrMinimisingGoesToTheBackgroundOnce) {
    SDL_Window* w = app->window();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST, w);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED, w);
    Step();
    EXPECT_TRUE(app->paused());
    PushWindow(SDL_WINDOWEVENT_RESTORED, w);
    Step();
    EXPECT_TRUE(app->paused());  // still without focus
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED, w);
    Step();
    EXPECT_FALSE(app->paused());
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

// A browser tells of a hidden tab as a hidden window. The real game stops as when it goes to the
// background, and once it shows again the trusted clock is asked afresh instead of trusted as it
// was: the time away may have been anything.
TEST(SdlAppBackgroundTest, AHiddenOrMinimisedWindowStopsPlayAndTheClockIsAskedAgainAfter) {
    platform::MemorySettingsStore store;
    store.SetInt("playedBefore", 1);
    store.SetInt("gameCount_skip", 0);
    game::Services::Get() = {};
    game::Services::Get().store = &store;
    {
        engine::World world;
        world.random.Seed(5);
        std::string error;
        auto app = frontend::SdlApp::Create(world, {270, 480, false, false}, &error);
        ASSERT_NE(app, nullptr) << error;
        world.SetDrawer(nullptr);  // the frames run at headless speed; nothing here looks at pixels
        scenes::Boot(world);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) app->Frame(1.0 / 60);
        };
        frames(5);
        game::GameManager& gm = *game::GameManager::Instance.get();
        gm.StartGame();
        frames(90);
        const auto ballAt = [&] { return gm.ballObject->transform.position(); };
        struct Case {
            const char* name;
            SDL_WindowEventID away, back;
        };
        for (const Case& c : {Case{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                              Case{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
            SCOPED_TRACE(c.name);
            gm.time = 638000000000000000;  // as if the time server had answered
            engine::Vec3 at = ballAt();
            frames(5);
            ASSERT_NE(ballAt(), at) << "the ball flies before";
            PushWindow(c.away, app->window());
            frames(1);
            EXPECT_TRUE(app->paused());
            at = ballAt();
            frames(60);
            EXPECT_EQ(ballAt(), at) << "nothing moves while the window is away";
            EXPECT_NE(gm.time, 0) << "the clock is let go of when the game comes back";
            PushWindow(c.back, app->window());
            frames(1);
            EXPECT_FALSE(app->paused());
            EXPECT_EQ(gm.time, 0) << "the clock is not ready until the time server answers again";
            frames(10);
            EXPECT_NE(ballAt(), at) << "and play goes on";
        }
    }
    game::Services::Get() = {};
}

// With no baked file to read (the browser's build bakes none), the first frame never waits for the
// music: the game boots with every sound a shell, and the window's frames after the first two
// make them, what is about to play first.
TEST(SdlAppAssetsTest, WithoutBakedSoundsTheFramesAfterTheFirstMakeThem) {
    const std::string baked = art::AssetStore::Directory();
    art::AssetStore::SetDirectory("");
    art::SoundKit::Forget();
    art::AssetBacklog::Finish();
    platform::MemorySettingsStore store;
    game::Services::Get() = {};
    game::Services::Get().store = &store;
    {
        engine::World world;
        std::string error;
        auto app = frontend::SdlApp::Create(world, {270, 480, false, false}, &error);
        ASSERT_NE(app, nullptr) << error;
        world.SetDrawer(nullptr);
        scenes::Boot(world);
        std::vector<engine::AudioClipPtr> music;
        for (const std::string& name : art::SoundKit::Names())
            if (art::SoundKit::Loop(name)) music.push_back(art::SoundKit::Get(name));
        ASSERT_EQ(music.size(), 5u);
        const auto made = [&] {
            return std::count_if(music.begin(), music.end(), [](const auto& m) { return m->source->Ready(); });
        };
        EXPECT_EQ(made(), 0) << "no music made before the first frame";
        EXPECT_GT(art::AssetBacklog::Pending(), 5u);
        // A browser shows a frame only once its callback returns: the first two (a quick one, then
        // the whole menu) make nothing.
        for (int frame = 1; frame <= 2; ++frame) {
            app->Frame(1.0 / 60);
            EXPECT_EQ(made(), 0) << "frame " << frame << " waited for music";
        }
        app->Frame(1.0 / 60);
        EXPECT_GE(made(), 1) << "the music about to play comes first";
        for (int frame = 0; frame < 300 && art::AssetBacklog::Pending() > 0; ++frame) app->Frame(1.0 / 60);
        EXPECT_EQ(art::AssetBacklog::Pending(), 0u);
        EXPECT_EQ(made(), 5);
    }
    game::Services::Get() = {};
    art::AssetStore::SetDirectory(baked);
    art::SoundKit::Forget();
}

TEST_F(SdlAppTest, EscapeReachesTheBackKey) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    Step();
    Step();
    EXPECT_EQ(watcher->backs, 1);
}

TEST_F(SdlAppTest, F11TogglesFullScreen) {
    auto pressF11 = [] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    };
    pressF11();
    Step();
    EXPECT_NE(SDL_GetWindowFlags(app->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    pressF11();
    Step();
    EXPECT_EQ(SDL_GetWindowFlags(app->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(watcher->backs, 0);
}

// The game's settings switch asks through the screen's flag; F11 changes the same flag.
TEST_F(SdlAppTest, TheWindowFollowsTheGamesFullScreenSwitch) {
    EXPECT_TRUE(world.screen.canFullScreen);
    EXPECT_FALSE(world.screen.fullScreen);
    world.screen.fullScreen = true;
    Step();
    EXPECT_NE(SDL_GetWindowFlags(app->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    Step();
    EXPECT_FALSE(world.screen.fullScreen) << "the game's switch shows what F11 did";
    EXPECT_EQ(SDL_GetWindowFlags(app->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(SdlAppTest, RunTicksUntilTheWindowCloses) {
    watcher->quitAfter = 3;
    world.time.targetFrameRate = 240;
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(watcher->frames, 3);
    EXPECT_FALSE(app->PumpEvents());  // quitting stays asked
}

TEST_F(SdlAppTest, ScreenshotsOfTheDemoSceneShowItsParts) {
    frontend::BuildDemoScene(world);
    for (int i = 0; i < 20; ++i) Step();
    const auto path = sdltest::TempPath("demo.png");
    ASSERT_TRUE(app->SaveScreenshot(path.string()));
    sdltest::Picture pic(path.string());
    ASSERT_TRUE(pic.ok());
    // The magenta Play button (left of its label), and white title letters near the top.
    auto* play = world.Find("Play Button")->GetComponent<engine::RectTransform>();
    const engine::Rect r = play->screenRect;
    const sdltest::Pixel button = pic.At(static_cast<int>(r.x + r.width * 0.2f), static_cast<int>(HEIGHT - r.center().y));
    EXPECT_GT(button.r, 200);
    EXPECT_LT(button.g, 90);
    EXPECT_GT(pic.CountBright(0, 0, WIDTH, HEIGHT / 8, 700), 20);
    if (const char* keep = std::getenv("QV_SCREENSHOT_DIR")) app->SaveScreenshot(std::string(keep) + "/sdl_demo_test.png");
}

// A screenshot after KeepNextFrame is the picture that frame presented: a change made after the
// frame does not show in it, and a frame rendered since (or a second screenshot) draws afresh.
TEST_F(SdlAppTest, AKeptFrameIsThePicturePresented) {
    frontend::BuildDemoScene(world);
    for (int i = 0; i < 5; ++i) Step();
    engine::GameObject* play = world.Find("Play Button");
    ASSERT_NE(play, nullptr);
    const engine::Rect r = play->GetComponent<engine::RectTransform>()->screenRect;
    const int x = static_cast<int>(r.x + r.width * 0.2f), y = static_cast<int>(HEIGHT - r.center().y);
    auto magentaAt = [&](const std::string& path) {
        sdltest::Picture pic(path);
        EXPECT_TRUE(pic.ok()) << path;
        const sdltest::Pixel p = pic.At(x, y);
        return p.r > 200 && p.g < 90;
    };
    const std::string kept = sdltest::TempPath("kept.png").string(), fresh = sdltest::TempPath("fresh.png").string();

    app->KeepNextFrame();
    Step();
    play->SetActive(false);
    ASSERT_TRUE(app->SaveScreenshot(kept));
    ASSERT_TRUE(app->SaveScreenshot(fresh));
    EXPECT_TRUE(magentaAt(kept));
    EXPECT_FALSE(magentaAt(fresh));

    play->SetActive(true);
    app->KeepNextFrame();
    Step();
    Step();  // a later frame replaces the kept one
    play->SetActive(false);
    ASSERT_TRUE(app->SaveScreenshot(kept));
    EXPECT_FALSE(magentaAt(kept));
}

// Read before it is shown or drawn again afterwards, the frame is the same picture.
TEST_F(SdlAppTest, AKeptFrameMatchesTheSameFrameDrawnAgain) {
    frontend::BuildDemoScene(world);
    for (int i = 0; i < 5; ++i) Step();
    app->KeepNextFrame();
    Step();
    const std::string kept = sdltest::TempPath("kept.png").string(), fresh = sdltest::TempPath("fresh.png").string();
    ASSERT_TRUE(app->SaveScreenshot(kept));
    ASSERT_TRUE(app->SaveScreenshot(fresh));
    const sdltest::Picture a(kept), b(fresh);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST_F(SdlAppTest, AScreenshotThatCannotBeWrittenSaysSo) {
    EXPECT_FALSE(app->SaveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(SdlAppTest, ShareCopiesTheTextToTheClipboard) {
    frontend::ClipboardShareSheet sheet;
    sheet.Share("Share your score", "Quorvane", "I scored 120 in Quorvane!");
    EXPECT_EQ(sheet.lastCopied(), "I scored 120 in Quorvane!");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "I scored 120 in Quorvane!");
    SDL_free(text);
    sheet.Share("", "Only a subject", "");
    EXPECT_EQ(sheet.lastCopied(), "Only a subject");
}

TEST_F(SdlAppTest, OneWindowAtATime) {
    engine::World other;
    std::string error;
    EXPECT_EQ(frontend::SdlApp::Create(other, {}, &error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos);
}

// A window opened hidden (while the player's file says whether they left it full screen) shows
// at the size asked for, never at another one first; and the game is not paused by its showing.
TEST(SdlAppShowTest, AHiddenWindowShowsFullScreenOrNotAsTheWorldAsks) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full screen" : "in a window");
        engine::World world;
        std::string error;
        frontend::SdlOptions options;
        options.width = 270;
        options.height = 480;
        options.audio = false;
        options.hidden = true;
        auto app = frontend::SdlApp::Create(world, options, &error);
        ASSERT_NE(app, nullptr) << error;
        world.SetDrawer(nullptr);
        EXPECT_NE(SDL_GetWindowFlags(app->window()) & SDL_WINDOW_HIDDEN, 0u) << "hidden until shown";
        world.screen.fullScreen = full;
        app->Show();
        const Uint32 flags = SDL_GetWindowFlags(app->window());
        EXPECT_EQ(flags & SDL_WINDOW_HIDDEN, 0u);
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, full) << "full screen already as it shows";
        EXPECT_EQ(world.screen.fullScreen, full);
        app->Frame(1.0 / 60);
        EXPECT_FALSE(app->paused()) << "its showing is no return from the background";
        app->Show();  // a window already shown stays as it is
        EXPECT_EQ((SDL_GetWindowFlags(app->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, full);
    }
}

TEST(SdlAppNoDisplayTest, SaysSoInOneLineAndPointsToHeadless) {
    const std::string before = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    engine::World world;
    std::string error;
    auto app = frontend::SdlApp::Create(world, {}, &error);
    setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    EXPECT_EQ(app, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // And a window opens once there is a display again.
    EXPECT_NE(frontend::SdlApp::Create(world, {}, &error), nullptr) << error;
}

}  // namespace
