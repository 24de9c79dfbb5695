// Runs a scenario script against the game: one command a line, driving a headless run on its
// fake clock and printing what it is asked to show as one JSON object a line.
//
//   seed N                  seed the generator (before boot when it comes first)
//   frames N [DT]           N frames of DT seconds (default 1/60)
//   seconds S               frames of 1/60 s until S seconds have passed
//   press NAME              click the button on the active object NAME (a name or an "A/B/C" path)
//   touch PHASE X Y         the first touch (began|moved|stationary|ended|canceled) for the next frame
//   release                 lift the finger
//   drag X1 Y1 X2 Y2 FRAMES a touch from (X1, Y1) moving evenly to (X2, Y2) over FRAMES frames
//   mouse down|up X Y       the primary mouse button, for the next frame
//   key back                the back key, for the next frame
//   app background|foreground
//   show NAME / tag TAG     print the first object of that name or tag, inactive ones included
//   store KEY               print the stored value of KEY
//   set KEY int|float|string VALUE
//   scene                   print the active scene's name
//   screenshot FILE         save a PNG of the frame (needs a window front end)
//   window W H              the window (headless: the screen) becomes W x H, as a player resizes it
//   await NAME active|interactable [S]
//                           frames of 1/60 s, each also 1/60 s of real time for the network,
//                           until NAME is active (or its button pressable); an error after S s (10)
//   WORD ...                a command the caller added (AddCommand), such as the game's `event`
//
// Coordinates are screen pixels from the lower-left corner, y up. A word starting with `#` begins
// a comment. A line that cannot run stops the script: "line N: why" on the error stream, exit 2.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/headless/HeadlessRunner.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace platform {
class SettingsStore;
}

namespace frontend {

class ScenarioRunner {
public:
    // Starts the game in the world; run before the first command that needs it.
    using BootFn = std::function<void(engine::World&)>;
    // Saves the current frame as a PNG; false with a one-line reason when it cannot.
    using ScreenshotFn = std::function<bool(const std::string& file, std::string* error)>;
    // A command of the caller's: gets the rest of the line, returns why it could not run (empty:
    // it ran).
    using CommandFn = std::function<std::string(std::string_view rest)>;
    // Resizes the window to width x height; false with a one-line reason when it cannot.
    using ResizeFn = std::function<bool(int width, int height, std::string* error)>;

    ScenarioRunner(engine::World& world, std::ostream& out, std::ostream& err);

    void SetBoot(BootFn boot) { boot_ = std::move(boot); }  // none: the world is already running
    void SetStore(platform::SettingsStore* store) { store_ = store; }
    void SetScreenshot(ScreenshotFn shot) { screenshot_ = std::move(shot); }
    // None: the `window` command sets the headless screen's size itself.
    void SetResize(ResizeFn resize) { resize_ = std::move(resize); }
    // At most this many frames over the whole script (a fuzzer's scripts must stay short); a line
    // that would go past it cannot run. Default: only each line's own limit.
    void SetFrameLimit(long long frames) { frameLimit_ = frames; }
    // Adds the command WORD, for what only the layers above know (the game's own objects); a
    // built-in command of the same word wins.
    void AddCommand(std::string word, CommandFn run) { commands_.push_back({std::move(word), std::move(run)}); }

    // Runs the whole script: 0 when every line ran, 2 at the first line that could not.
    int Run(std::istream& script);

private:
    struct Line {
        int number = 0;
        std::vector<std::string_view> words;  // the command first; comment removed
        std::string_view rest;                // everything after the command word, trimmed
    };

    // Each returns an empty string when the command ran, else why it could not.
    std::string Execute(const Line& line);
    std::string Seed(const Line& line);
    std::string Frames(const Line& line);
    std::string Seconds(const Line& line);
    std::string Touch(const Line& line);
    std::string Drag(const Line& line);
    std::string Mouse(const Line& line);
    std::string Key(const Line& line);
    std::string App(const Line& line);
    std::string Show(const Line& line, bool byTag);
    std::string Store(const Line& line);
    std::string Set(const Line& line);
    std::string Await(const Line& line);
    std::string Screenshot(const Line& line);
    std::string Window(const Line& line);

    void EnsureBooted();
    // Counts `frames` against the script's limit; why not, when they would go past it.
    std::string Spend(long long frames);
    void Print(const std::string& jsonLine);
    std::string Describe(const engine::GameObject& object) const;

    engine::World& world_;
    HeadlessRunner runner_;
    std::ostream& out_;
    std::ostream& err_;
    BootFn boot_;
    ScreenshotFn screenshot_;
    ResizeFn resize_;
    platform::SettingsStore* store_ = nullptr;
    bool booted_ = false;
    long long frameLimit_ = -1;  // -1: none
    long long framesRun_ = 0;
    std::vector<std::pair<std::string, CommandFn>> commands_;
};

}  // namespace frontend
