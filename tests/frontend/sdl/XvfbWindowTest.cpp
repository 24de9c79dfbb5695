// A real X11 window under Xvfb, driven by xdotool as a person would: a mouse drag moves the
// engine's first touch, Escape reaches the back key, P and Space the pause key. Skipped where
// Xvfb or xdotool is missing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "frontend/sdl/SdlApp.h"

extern char** environ;

namespace {

using engine::TouchPhase;
using engine::Vec2;

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// Starts Xvfb on a display of its own choosing (-displayfd) and returns that display (":N"), or
// empty when it did not say within ten seconds; `pid` is the server, to be stopped by the caller.
std::string StartXvfb(pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"});
    close(fds[1]);  // the server holds its own copy
    std::string number;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pid > 0 && std::chrono::steady_clock::now() < giveUp) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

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
    void Update() override {
        const engine::Input& in = world().input;
        if (in.touchCount > 0) touches.push_back({in.firstTouch.phase, in.firstTouch.position});
        backs += in.backPressed;
        pauses += in.pausePressed;
    }
    std::vector<Sample> touches;
    int backs = 0;
    int pauses = 0;
};

// Sets environment variables for the test and puts them back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? old : "", old != nullptr});
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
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

TEST(XvfbWindowTest, AMouseDragMovesTheFirstTouchEscapeIsTheBackKeyAndPAndSpacePause) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // Xvfb picks a free display itself and writes its number to our pipe once it takes
    // connections: parallel runs, and displays already in use, never meet.
    pid_t server = -1;
    const std::string name = StartXvfb(server);
    ASSERT_GT(server, 0);
    ASSERT_FALSE(name.empty()) << "Xvfb did not say which display it serves";

    {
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
        // Press at (100, 500), drag up and to the right, let go at (300, 300), then Escape, P, Space.
        const pid_t person = Spawn({"xdotool", "search", "--sync", "--name", "Quorvane", "windowfocus", "--sync",
                                    "mousemove", "--window", "%1", "100", "500", "sleep", "0.2", "mousedown", "1",
                                    "sleep", "0.2", "mousemove", "--window", "%1", "200", "400", "sleep", "0.2",
                                    "mousemove", "--window", "%1", "300", "300", "sleep", "0.2", "mouseup", "1",
                                    "sleep", "0.2", "key", "Escape", "sleep", "0.1", "key", "p", "sleep", "0.1", "key", "space"});
        ASSERT_GT(person, 0);
        // Frames at about 60 a second until the person is done and the last key has arrived; a
        // busy machine gets half a minute. The person is reaped once, and killed only if still there.
        bool personDone = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!(personDone && recorder.pauses >= 2) && std::chrono::steady_clock::now() < giveUp) {
            app->PumpEvents();
            world.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            if (!personDone) personDone = Finished(person);
        }
        if (!personDone) {
            kill(person, SIGKILL);
            waitpid(person, nullptr, 0);
        }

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
        EXPECT_EQ(recorder.backs, 1);
        EXPECT_EQ(recorder.pauses, 2) << "P and the Space bar are the pause key";
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace
