// A real X11 window under Xvfb, driven by xdotool as a person would: a mouse drag moves the
// engine's first touch and Escape reaches the back key. Skipped where Xvfb or xdotool is missing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "frontend/sdl/SdlApp.h"

// POSIX leaves this declaration to the program. Spawn hands it to each child, so a child started
// while a ScopedEnv is live inherits the DISPLAY set there.
extern char** environ;

namespace {

using engine::TouchPhase;
using engine::Vec2;

// `command -v` is built into the shell, hence std::system; exit status 0 means the tool was found.
bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns the child's pid, or -1 when it could not be started. The argv pointers borrow from
// `args`, which outlives the call, and the list must end in a null pointer.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptors 1 and 2 are the child's stdout and stderr, kept out of the test's own output.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// Polls without blocking: waitpid gives 0 while the child runs and its pid on the call that reaps
// it, so true comes once per child.
bool Finished(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

struct Sample {
    TouchPhase phase;
    Vec2 position;
};

class Recorder : public engine::Component {
public:
    // Stores a sample only on ticks that have a touch, so the list starts at the press and ends at
    // the release however many idle ticks surround them. A tick with the back key pressed adds 1
    // to `backs`.
    void Update() override {
        const engine::Input& in = world().input;
        if (in.touchCount > 0) touches.push_back({in.firstTouch.phase, in.firstTouch.position});
        backs += in.backPressed;
    }
    std::vector<Sample> touches;
    int backs = 0;
};

// Sets environment variables for the test and puts them back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied because setenv may invalidate getenv's pointer; `had` tells an
        // unset variable from an empty one.
        saved_.push_back({name, old ? old : "", old != nullptr});
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // Newest first, so a name set twice gets its oldest value back: X replaced by A, then by
        // B, is restored to A and then to X.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

TEST(XvfbWindowTest, AMouseDragMovesTheFirstTouchAndEscapeIsTheBackKey) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // A display number of our own, so parallel runs do not meet.
    const int display = 90 + static_cast<int>(getpid() % 400);
    // The number runs from 90 to 489; pid 1234 gives 90 + 34, so ":124".
    const std::string name = ":" + std::to_string(display);
    const pid_t server = Spawn({"Xvfb", name, "-screen", "0", "1024x1024x24", "-nolisten", "tcp"});
    ASSERT_GT(server, 0);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    // Connecting before the server listens would fail, so this waits for its socket, at most 100
    // times 50 ms, or 5 seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    {
        // Declared before the world and the app, so the variables are put back only after both are
        // destroyed.
        ScopedEnv env;
        env.Set("DISPLAY", name.c_str());
        env.Set("SDL_VIDEODRIVER", "x11");
        engine::World world;
        std::string error;
        auto app = frontend::SdlApp::Create(world, {540, 960, false, false}, &error);
        ASSERT_NE(app, nullptr) << error;
        auto& recorder = world.CreateObject("Recorder").AddComponent<Recorder>();
        for (int i = 0; i < 10; ++i) {
            app->PumpEvents();
            world.Tick(1.0 / 60);
        }
        // Press at (100, 500), drag up and to the right, let go at (300, 300), then Escape.
        const pid_t person = Spawn({"xdotool", "search", "--sync", "--name", "Quorvane", "windowfocus", "--sync",
                                    "mousemove", "--window", "%1", "100", "500", "sleep", "0.2", "mousedown", "1",
                                    "sleep", "0.2", "mousemove", "--window", "%1", "200", "400", "sleep", "0.2",
                                    "mousemove", "--window", "%1", "300", "300", "sleep", "0.2", "mouseup", "1",
                                    "sleep", "0.2", "key", "Escape"});
        ASSERT_GT(person, 0);
        bool done = false;
        // xdotool runs alongside in real time, so the loop sleeps about one frame per tick; its
        // 0.2 s pauses then span several ticks, and the press, moves and release are seen
        // separately.
        for (int frame = 0; frame < 600 && !done; ++frame) {  // ten seconds at most
            app->PumpEvents();
            world.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            done = Finished(person) && recorder.backs > 0;
        }
        if (!Finished(person)) kill(person, SIGKILL);

        ASSERT_FALSE(recorder.touches.empty()) << "no touch arrived from the X server";
        const Sample& first = recorder.touches.front();
        const Sample& last = recorder.touches.back();
        EXPECT_EQ(first.phase, TouchPhase::Began);
        EXPECT_NEAR(first.position.x, 100, 2);
        EXPECT_NEAR(first.position.y, 960 - 500, 2);  // y up from the bottom of the window
        bool moved = false;
        for (const Sample& s : recorder.touches) moved |= s.phase == TouchPhase::Moved;
        EXPECT_TRUE(moved);
        EXPECT_EQ(last.phase, TouchPhase::Ended);
        EXPECT_NEAR(last.position.x, 300, 2);
        EXPECT_NEAR(last.position.y, 960 - 300, 2);
        // One Escape must count on exactly one tick, not on each tick the key is held.
        EXPECT_EQ(recorder.backs, 1);
    }
    // Stopped after the block above, so the app closes its window while the server still runs;
    // waitpid then reaps the child.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace
