#include "frontend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "art/AssetBacklog.h"
#include "engine/Log.h"
#include "engine/MadeAside.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/SdlAudio.h"
#include "frontend/sdl/SdlInput.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextRasterizer.h"

namespace frontend {

namespace {

std::atomic<bool> gLive{false};  // one window per process: SDL's event queue and mixer are global
// A frame's share of the assets made after the first one: a few milliseconds, or one piece of work
// (one music loop takes longer than a frame; the rest are short).
constexpr double BACKLOG_SECONDS = 0.004;
constexpr long long FRAMES_BEFORE_BACKLOG = 2;

// Game controllers are welcome but not needed: without the subsystem the keys still play.
void OpenControllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning(std::string("game controllers are unavailable: ") + SDL_GetError());
}

uint64_t Now() { return SDL_GetPerformanceCounter(); }
double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

std::unique_ptr<SdlApp> SdlApp::Create(engine::World& world, const SdlOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (gLive.exchange(true)) return fail("an SDL window is already open in this process");
    // Touches arrive as touches; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string why = std::string("no display available (") + SDL_GetError() + "); run with --headless";
        gLive = false;
        return fail(why);
    }
    // The game's two fonts open beside the window and its renderer: neither needs the other. Not
    // before the video is up: on an X display without a session bus SDL starts one, forking a
    // helper, and a child forked while another thread allocates can hang in an allocator without
    // fork handlers (the sanitizers').
    engine::MadeAside<TextRasterizer> text(
        [] { return MakeTextRasterizer(TextCache::REGULAR_FONT, TextCache::BOLD_FONT); });
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int w = std::clamp(options.width, 64, 16384), h = std::clamp(options.height, 64, 16384);
    SDL_Window* window = SDL_CreateWindow("Quorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        const std::string why = std::string("no window could be opened (") + SDL_GetError() + "); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        gLive = false;
        return fail(why);
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        const std::string why = std::string("no renderer for the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        gLive = false;
        return fail(why);
    }
    // What is queued about windows so far is the creation's own showing, or the hiding of a window
    // closed before this one (its number may be this one's again): not the player going away.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    std::unique_ptr<SdlApp> app(new SdlApp(world, window, renderer, text.Take()));
    if (options.quickFirstFrame) app->drawer_->QuickNextFrame();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) app->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        app->refreshRate_ = mode.refresh_rate;

    if (!options.audio) return app;
    std::string audioError;
    app->audio_ = SdlAudio::Open(&audioError);
    if (app->audio_)
        world.SetAudioBackend(app->audio_.get());
    else
        engine::Log::Warning("sound is off: " + audioError);
    return app;
}

SdlApp::SdlApp(engine::World& world, SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<TextRasterizer> text)
    : world_(world),
      window_(window),
      renderer_(renderer),
      drawer_(std::make_unique<SdlRenderer>(renderer, std::move(text))),
      input_(std::make_unique<SdlInput>()) {
    world_.SetDrawer(drawer_.get());
    sceneLoadedHandler_ = world_.AddSceneLoadedHandler([this](const std::string&) { drawer_->SceneLoaded(); });
    world_.screen.canFullScreen = true;
    world_.screen.fullScreen = IsFullscreen();
    RefreshScreen();
}

void SdlApp::Show() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) == 0) return;
    FollowFullscreen();
    SDL_ShowWindow(window_);
}

bool SdlApp::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

SdlApp::~SdlApp() {
    world_.RemoveSceneLoadedHandler(sceneLoadedHandler_);
    world_.SetDrawer(nullptr);
    if (audio_) world_.SetAudioBackend(nullptr);
    audio_.reset();
    drawer_.reset();  // textures go before their renderer
    input_.reset();   // its controllers close before their subsystem
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    gLive = false;
}

// The world is laid out and drawn in drawable pixels; the pointer arrives in window points.
void SdlApp::RefreshScreen() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    // With no usable size the previous screen size and input scale stay, so layout never sees a
    // zero width or height from here.
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || pw <= 0 || ph <= 0) return;
    SDL_GetWindowSize(window_, &ww, &wh);
    world_.screen.width = pw;
    world_.screen.height = ph;
    // A window 540 points wide with 1080 drawable pixels gives sx = 2, and a reported 96 dpi
    // becomes 192 for the world.
    const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        world_.screen.dpi = ddpi * sx;
    input_->SetScale(sx, sy, pw, ph);
}

// Lost focus and minimising are tracked apart, and either one pauses. The world hears only of
// changes in the combined state: minimising a window that also loses focus sends two events but
// one pause, and play resumes once both have ended.
void SdlApp::SetBackground(bool focusLost, bool minimised) {
    focusLost_ = focusLost;
    minimised_ = minimised;
    const bool paused = focusLost_ || minimised_;
    if (paused == paused_) return;
    paused_ = paused;
    // A release that happens while the window is away may never arrive, so a held touch is ended
    // here. The cancel is only queued; the Apply at the end of PumpEvents delivers it.
    if (paused) input_->Cancel();
    world_.SetApplicationPaused(paused);
}

// The game asks for full screen through world.screen.fullScreen (its settings switch), F11 asks
// here; either way the window follows, and a refusal leaves the flag saying what the window is.
void SdlApp::FollowFullscreen() {
    const bool full = IsFullscreen();
    if (world_.screen.fullScreen == full) return;
    if (SDL_SetWindowFullscreen(window_, world_.screen.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Log::Warning(std::string("full screen could not be toggled (") + SDL_GetError() + ")");
    world_.screen.fullScreen = IsFullscreen();
    RefreshScreen();
}

bool SdlApp::PumpEvents() {
    SDL_Event e;
    bool resized = false;
    while (SDL_PollEvent(&e)) {
        if (input_->Queue(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) world_.screen.fullScreen = !world_.screen.fullScreen;
                break;
            case SDL_WINDOWEVENT:
                // A window closed before ours (a test's, or a screenshot's) may still have its
                // hidden and shown in the queue: they are not about this window.
                if (e.window.windowID != SDL_GetWindowID(window_)) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: SetBackground(true, minimised_); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: SetBackground(false, minimised_); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: SetBackground(focusLost_, true); break;  // a browser's hidden tab
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: SetBackground(focusLost_, false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: resized = true; break;
                    default: break;
                }
                break;
            default:
                break;
        }
    }
    if (resized) RefreshScreen();
    FollowFullscreen();
    input_->Apply(world_.input);
    return !quit_;
}

// Vsync paces the frames when the display honours it; otherwise (or for a lower target rate) the
// loop sleeps until the frame's slot on a steady schedule of periods is over, so an idle game
// never spins a core. A frame that ran late starts the schedule afresh instead of hurrying the
// next ones to catch up.
void SdlApp::Pace(uint64_t frameStart) {
    const int target = world_.time.targetFrameRate > 0 ? world_.time.targetFrameRate : refreshRate_;
    const double period = 1.0 / std::clamp(target, 1, 1000);
    const double displayPeriod = 1.0 / std::max(1, refreshRate_);
    const uint64_t now = Now();
    const bool vsyncPaces = vsync_ && period <= displayPeriod * 1.05 && Seconds(now - frameStart) > displayPeriod * 0.5;
    const auto ticks = static_cast<uint64_t>(period * static_cast<double>(SDL_GetPerformanceFrequency()));
    // nextFrame_ holds when this frame was due; one that started more than a period late (the
    // first, one after the window was away) is due when it started.
    if (nextFrame_ == 0 || frameStart > nextFrame_ + ticks) nextFrame_ = frameStart;
    nextFrame_ += ticks;
    if (vsyncPaces || now >= nextFrame_) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds(nextFrame_ - now)));
}

bool SdlApp::Frame() {
    const uint64_t start = Now();
    // The first frame, and the first after the window comes back, count one display period: the
    // time away is not play time.
    const double delta = lastFrameStart_ == 0 ? 1.0 / refreshRate_ : Seconds(start - lastFrameStart_);
    lastFrameStart_ = start;
    return Frame(delta);
}

bool SdlApp::Frame(double delta) {
    if (!PumpEvents()) return false;
    if (minimised_) {
        lastFrameStart_ = 0;  // nothing shows, so nothing ticks
        return true;
    }
    if (beforeFrame_) beforeFrame_();
    // The first frame's pictures, and the rest of the screen's, are read beside it.
    if (framesRun_ == 0) drawer_->PrefetchPictures(world_);
    world_.Tick(delta);
    // Game controllers are looked for once the whole screen is shown (after a quick first frame,
    // the frame after it): their search walks the system's input devices, a millisecond neither
    // frame need wait for. SDL then reports every pad already plugged in as a new one.
    if (!controllersLooked_ && !drawer_->lastFrameQuick()) {
        controllersLooked_ = true;
        OpenControllers();
    }
    // The assets left for after the first frames (the music above all) get a little of each later
    // one. The first two (a quick one, then the whole screen) are left alone: a browser shows a
    // frame only once its callback returns.
    if (framesRun_++ >= FRAMES_BEFORE_BACKLOG) art::AssetBacklog::Step(BACKLOG_SECONDS);
    return !quit_;
}

int SdlApp::Run() {
    for (;;) {
        const uint64_t start = Now();
        if (!Frame()) break;
        if (minimised_) {
            SDL_WaitEventTimeout(nullptr, 100);  // wait for the window to come back without spinning
            continue;
        }
        // A quick first frame is an early look at the game: the whole screen comes right after it.
        if (drawer_->lastFrameQuick()) continue;
        Pace(start);
    }
    return 0;
}

void SdlApp::KeepNextFrame() { drawer_->KeepNextFrame(); }

bool SdlApp::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    RefreshScreen();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w == width && h == height;
}

void SdlApp::OnNextFrameShown(std::function<void()> shown) { drawer_->OnNextPresent(std::move(shown)); }

// Prefers the picture set aside by KeepNextFrame, which can be taken once. Otherwise it renders
// the world again without presenting or ticking it, so the window and the game's time stay as they
// are.
bool SdlApp::SaveScreenshot(const std::string& path) {
    SdlRenderer::Pixels frame;
    if (!drawer_->TakeKeptFrame(frame)) {
        // Drawing the world again gives the last frame's picture on any renderer: a back buffer
        // that was presented may already be gone.
        drawer_->Render(world_);
        if (!drawer_->ReadBack(frame)) return false;
    }
    std::string why;
    if (!WritePng(path, frame.rgba.data(), frame.width, frame.height, frame.width * 4, &why)) {
        engine::Log::Error("screenshot: " + path + " could not be written (" + why + ")");
        return false;
    }
    return true;
}

}  // namespace frontend
