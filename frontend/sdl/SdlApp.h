// The desktop front end: a real SDL2 window (portrait, resizable, high-DPI) that draws the world,
// feeds it the mouse, touch and back key, plays its sound on SDL's audio device and paces its frames.
// It also runs off-screen (SDL's offscreen video driver) for screenshots and tests.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/World.h"

struct SDL_Window;
struct SDL_Renderer;

namespace frontend {

class SdlAudio;
class SdlInput;
class SdlRenderer;
class TextRasterizer;

struct SdlOptions {
    int width = 540, height = 960;  // window size in points
    bool fullscreen = false;
    bool vsync = true;
    bool audio = true;  // false: no audio device at all, for runs that never play a sound
    // The first frame shows only what the scene marks ShownFirst (the backdrop and the title), so
    // a window shows the game sooner; the whole screen follows in the next frame.
    bool quickFirstFrame = false;
    // The window opens hidden, for Show to show it once the caller knows how (full screen or not).
    bool hidden = false;
};

class SdlApp {
public:
    // Opens the window, renderer, fonts and audio for `world` (sets itself as its drawer and audio
    // back end, sets world.screen to the drawable size). nullptr and a one-line reason in *error
    // when there is no display. Without an audio device the game runs silent (one log line).
    static std::unique_ptr<SdlApp> Create(engine::World& world, const SdlOptions& options, std::string* error);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // The interactive loop: Frame() after Frame(), paced to the target frame rate. Returns the exit
    // code once the window is closed.
    int Run();
    // One frame, the body of every loop that shows the game (the window's Run, the screenshot run,
    // a browser's frame callback): the events, the hook, a tick of the world, drawn and presented.
    // Without an argument the frame lasts the real time since the last one; a minimised window
    // reads its events and ticks nothing. False once quitting was asked.
    bool Frame();
    bool Frame(double delta);
    // Called in Frame before the world ticks, after the events are read (the bot answers there).
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    // Shows a window opened hidden, full screen when world.screen.fullScreen asks for it, so that
    // it never shows at another size first; nothing for a window already shown.
    void Show();
    // Ends Run after the frame that runs.
    void Quit() { quit_ = true; }
    // Reads pending events into world.input without blocking; false once quitting was asked.
    bool PumpEvents();
    // Writes a PNG of the frame as the world stands now (what the last frame drew); false and a
    // log line on failure. After KeepNextFrame it is the picture that frame presented.
    bool SaveScreenshot(const std::string& path);
    // The next frame drawn keeps its picture for SaveScreenshot, which then draws nothing again.
    void KeepNextFrame();
    // Gives the window a new size, as a player dragging its edge does; the world's screen takes
    // it at once. False when the window did not take that size (a full-screen window keeps its own).
    bool Resize(int width, int height);
    // Calls `shown` once, when the next frame (the first, right after Create) is on screen; several
    // asked for the same frame run in the order asked.
    void OnNextFrameShown(std::function<void()> shown);

    SDL_Window* window() const { return window_; }
    SdlRenderer& renderer() { return *drawer_; }
    // The sound device's back end, or nullptr when the game runs silent.
    SdlAudio* audio() const { return audio_.get(); }
    bool paused() const { return paused_; }

private:
    SdlApp(engine::World& world, SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<TextRasterizer> text);
    void RefreshScreen();
    void SetBackground(bool focusLost, bool minimised);
    void FollowFullscreen();
    bool IsFullscreen() const;
    void Pace(uint64_t frameStart);

    engine::World& world_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlInput> input_;
    int sceneLoadedHandler_ = 0;
    std::unique_ptr<SdlAudio> audio_;
    bool vsync_ = false;
    bool quit_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    bool controllersLooked_ = false;
    int refreshRate_ = 60;
    uint64_t lastFrameStart_ = 0;  // 0: the next frame is the first one shown
    long long framesRun_ = 0;      // frames ticked since the window opened
    uint64_t nextFrame_ = 0;       // when the paced loop's next frame is due (0: not yet scheduled)
    std::function<void()> beforeFrame_;
};

}  // namespace frontend
