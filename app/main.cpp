// Quorvane's entry point: reads the command line and the settings, opens the player's data,
// builds the outside services, boots the game and runs it in a window, headless from a scenario
// script, or for one screenshot.
#include <stdlib.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "art/AssetStore.h"
#include "app/CommandLine.h"
#include "app/ProgressBar.h"
#include "app/ScenarioCommands.h"
#include "engine/Log.h"
#include "engine/MadeAside.h"
#include "engine/World.h"
#include "frontend/headless/HeadlessRunner.h"
#include "frontend/headless/ScenarioRunner.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/DataDir.h"
#include "platform/DbusDesktopNotifier.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/RecordingShareSheet.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/TlsHttpClient.h"
#include "platform/StoreFaults.h"
#include "scenes/Boot.h"

#ifdef QV_HAVE_SDL
#include <SDL2/SDL.h>

#include "frontend/sdl/ClipboardShareSheet.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/SdlRenderer.h"
#endif

namespace {

constexpr const char* VERSION = "quorvane 0.1.0";
constexpr int BAD_USAGE = 2;
constexpr int FAILED = 1;

int Usage(const std::string& why) {
    std::cerr << "quorvane: " << platform::Printable(why) << "\nTry 'quorvane --help'.\n";
    return BAD_USAGE;
}

int Failed(const std::string& why) {
    std::cerr << "quorvane: " << platform::Printable(why) << "\n";
    return FAILED;
}

bool DevelopmentBuild(const app::CommandLine& c) {
#ifdef NDEBUG
    return c.development;
#else
    (void)c;
    return true;  // a debug build is a development build
#endif
}

// Everything the game reaches through game::Services, for one run. Destroyed after the world.
struct ServiceSet {
    platform::AppSettings settings;
    std::unique_ptr<platform::SqliteSettingsStore> store;
    std::unique_ptr<platform::TlsHttpClient> http;
    std::unique_ptr<platform::FileAnalyticsSink> analytics;
    std::unique_ptr<platform::ShareSheet> share;
    std::unique_ptr<platform::DbusDesktopNotifier> notifier;

    void Install() const {
        game::Services& s = game::Services::Get();
        s = game::Services{};
        s.store = store.get();
        s.http = http.get();
        s.analytics = analytics.get();
        s.share = share.get();
        s.notifier = notifier.get();
        s.settings = &settings;
    }
    ~ServiceSet() { game::Services::Get() = game::Services{}; }
};

// Boots the first scene with every value start-up stores committed together, once, before Boot
// returns: nothing the player earns is made before the first frame, and a crash during it loses
// only what the next start makes again.
void BootInOneCommit(engine::World& world) {
    platform::SettingsStore::Transaction start(game::Services::Get().store);
    scenes::Boot(world);
}

// The player's file, opened beside the window and waited for once the window is open: SQLite's
// reading and checking it (about a millisecond) and the window's opening go side by side. A run
// without a window waits for it at once.
using StoreOpening = engine::MadeAside<platform::SqliteSettingsStore>;

void TakeStore(ServiceSet& services, StoreOpening& opening) {
    services.store = opening.Take();
    game::Services::Get().store = services.store.get();
}

#ifdef QV_HAVE_SDL
// Headless runs get a screenshot hook only when SDL can draw off-screen (SDL_VIDEODRIVER=offscreen):
// never a window on someone's desktop from a script.
std::unique_ptr<frontend::SdlApp> OffscreenApp(engine::World& world) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen") return nullptr;
    frontend::SdlOptions options;
    options.width = world.screen.width;
    options.height = world.screen.height;
    options.vsync = false;
    options.audio = false;  // sound stays recorded, never played: no device to open and close
    std::string why;
    auto app = frontend::SdlApp::Create(world, options, &why);
    if (!app) {
        std::cerr << "quorvane: no off-screen drawing, so no screenshots (" << why << ")\n";
        return nullptr;
    }
    // A screenshot draws the world afresh, so the frames in between need no drawing and the run
    // keeps its headless speed.
    world.SetDrawer(nullptr);
    return app;
}
#endif

int RunHeadless(const app::CommandLine& c, engine::World& world) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (!c.script.empty() && c.script != "-") {
        // A folder opens as a stream that reads nothing: the run would do nothing and say it passed.
        // Pipes are fine (a script from `<(...)`).
        if (std::error_code ec; std::filesystem::is_directory(c.script, ec))
            return Usage("cannot read the script " + c.script + ": it is a folder");
        file.open(c.script);
        if (!file) return Usage("cannot read the script " + c.script);
        script = &file;
    }
    if (c.width) {
        world.screen.width = *c.width;
        world.screen.height = *c.height;
    }
    frontend::ScenarioRunner runner(world, std::cout, std::cerr);
    runner.SetBoot(BootInOneCommit);
    runner.SetStore(game::Services::Get().store);
    app::AddGameCommands(runner);
#ifdef QV_HAVE_SDL
    std::unique_ptr<frontend::SdlApp> sdl = OffscreenApp(world);
    if (sdl) {
        runner.SetScreenshot([&sdl](const std::string& path, std::string* why) {
            if (sdl->SaveScreenshot(path)) return true;
            *why = "could not write the PNG";
            return false;
        });
        runner.SetResize([&sdl](int width, int height, std::string* why) {
            if (sdl->Resize(width, height)) return true;
            *why = "the window kept another size";
            return false;
        });
    }
#endif
    return runner.Run(*script);
}

// A data folder of its own for a batch of bot games, removed at the end: the player's real data
// stays out of it.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(bool make) {
        if (!make) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Memory now and at its peak so far, in MiB (Linux: /proc/self/statm and getrusage), and what the
// heap holds in live blocks: resident memory that rises while the heap does not is the allocator's
// free space, not growth.
struct Memory {
    double now = 0, peak = 0, heap = 0;
    bool taken = false;
    static Memory Read() {
        Memory m;
        m.taken = true;
        long pages = 0, resident = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        m.now = resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // The kernel raises its high-water mark lazily, so it can trail the resident size just read.
        m.peak = std::max(usage.ru_maxrss / 1024.0, m.now);
#ifdef __GLIBC__
        const struct mallinfo2 heap = mallinfo2();
        m.heap = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
#endif
        return m;
    }
    std::string Text() const {
        char text[96];
        std::snprintf(text, sizeof text, "%.1f MiB (peak %.1f, heap in use %.2f)", now, peak, heap);
        return text;
    }
};

// Headless bot games back to back as fast as the CPU allows; the summary on standard output, the
// speed and memory on standard error.
int RunAutoplay(const app::CommandLine& c, engine::World& world) {
    if (!c.games) return Usage("--headless --autoplay needs --games N");
    if (c.width) {
        world.screen.width = *c.width;
        world.screen.height = *c.height;
    }
    BootInOneCommit(world);
    game::AutoPlayer bot(world, *c.games, c.skill.value_or(100) / 100.0f, c.keys);
    // Half an hour of play without a game starting or ending: the bot is stuck, not slow.
    constexpr long long STUCK_FRAMES = 60LL * 60 * 30;
    app::ProgressBar progress(stderr, *c.games);
    const auto start = std::chrono::steady_clock::now();
    // Memory after the first game, after a thousand (bounded buffers such as the silent audio's log
    // of its last calls have filled by then) and at the end: flat from the second figure on.
    constexpr int WARM_GAMES = 1000;
    Memory early, warm;
    while (!bot.Done()) {
        bot.BeforeFrame();
        world.Tick(frontend::HeadlessRunner::FRAME);
        if (bot.summary().games == 1 && !early.taken) early = Memory::Read();
        if (bot.summary().games == WARM_GAMES && !warm.taken) warm = Memory::Read();
        progress.Update(bot.summary().games);
        if (bot.FramesSinceProgress() > STUCK_FRAMES) {
            progress.Clear();
            return Failed("the bot is stuck after " + std::to_string(bot.summary().games) + " games, waiting for " +
                          bot.Waiting());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Memory end = Memory::Read();
    progress.Clear();
    std::cout << bot.summary().Json() << std::endl;
    const std::string after1000 =
        warm.taken && bot.summary().games > WARM_GAMES ? ", after game " + std::to_string(WARM_GAMES) + " " + warm.Text() : "";
    std::fprintf(stderr, "quorvane: %d games, %lld frames in %.1f s (%.1f games/s); memory after the first game %s%s, at the end %s\n",
                 bot.summary().games, static_cast<long long>(world.time.frameCount), seconds,
                 seconds > 0 ? bot.summary().games / seconds : 0.0, early.Text().c_str(), after1000.c_str(), end.Text().c_str());
    return 0;
}

#ifdef QV_HAVE_SDL
// SDL falls back to drawing off-screen when it finds no display. Fine for a screenshot, but a game
// in a window nobody can see would run forever: that counts as no display unless asked for.
bool InvisibleByFallback() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || driver != asked;
}

// Wayland's client library prints a line of its own when it cannot even look for a compositor
// (no absolute XDG_RUNTIME_DIR, no absolute WAYLAND_DISPLAY, no WAYLAND_SOCKET handed over), and
// SDL tries it on its way to the next driver. There SDL is told to leave it out and try the rest
// in its own order; an SDL_VIDEODRIVER in the environment still decides.
void LeaveOutUnreachableWayland() {
    auto absolute = [](const char* name) {
        const char* value = std::getenv(name);
        return value && value[0] == '/';
    };
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("WAYLAND_SOCKET")) return;
    if (absolute("XDG_RUNTIME_DIR") || absolute("WAYLAND_DISPLAY")) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "wayland") continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// A window that must be seen needs a display, and that is known before sound and notifications
// open (each would say its own line about a machine with neither): with no display the game says
// one line and opens nothing. SDL's video stays open from here until the window has closed, so the
// display is connected to once.
class DisplayCheck {
public:
    DisplayCheck() = default;
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
    ~DisplayCheck() {
        if (open_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // A screenshot's window is off-screen or unseen by design: only the video is brought up, so that
    // nothing forked while it starts meets the threads that follow; a failure is told by the window.
    void OpenForScreenshot() {
        open_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    // False, with the line said, when no window could be seen.
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return NoWindow(std::string("no display available (") + SDL_GetError() + ")");
        open_ = true;
        if (InvisibleByFallback()) return NoWindow("no display found");
        return true;
    }

private:
    bool NoWindow(const std::string& why) {
        if (open_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        open_ = false;
        Failed("cannot open a window: " + why + "; run with --headless --script FILE to play without one");
        return false;
    }
    bool open_ = false;
};

// The start-up benchmark times a start to the first frame on screen and to the first frame of the
// whole menu: it hands the game a pipe in QV_BENCH_SIGNAL_FD, and the game writes one byte to it
// once each of those frames is shown (two at once when the first frame is the whole menu, as a
// screenshot of one frame is).
// Anything else under that name (no number, not a pipe) is left alone.
int BenchPipe() {
    const char* text = std::getenv("QV_BENCH_SIGNAL_FD");
    if (!text || !*text) return -1;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    struct stat st {};
    if (*end != '\0' || fd <= STDERR_FILENO || fd > INT32_MAX || fstat(static_cast<int>(fd), &st) != 0 ||
        !S_ISFIFO(st.st_mode))
        return -1;
    return static_cast<int>(fd);
}

void SignalFrameShown(int bytes) {
    const int fd = BenchPipe();
    if (fd < 0) return;
    const char signal[2] = {1, 1};
    [[maybe_unused]] const ssize_t written = write(fd, signal, static_cast<size_t>(std::clamp(bytes, 1, 2)));
}

// A session's memory as a player's run has it: a screenshot run tells the benchmark its peak as
// it stood before its last frame, whose picture is kept for the screenshot only a benchmark or a
// test asks for (a line "peak_kib=N", written after the frames' bytes).
void ReportPeak(double peakMiB) {
    const int fd = BenchPipe();
    if (fd < 0) return;
    const std::string line = "peak_kib=" + std::to_string(std::lround(peakMiB * 1024)) + "\n";
    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
}

// `shownLater`: the window opens hidden, for the caller to show it once it knows whether the
// player left it full screen (their file opens meanwhile).
std::unique_ptr<frontend::SdlApp> OpenWindow(const app::CommandLine& c, engine::World& world, bool shownLater) {
    frontend::SdlOptions options;
    if (c.width) {
        options.width = *c.width;
        options.height = *c.height;
    }
    options.quickFirstFrame = true;
    options.fullscreen = c.fullscreen;
    options.hidden = shownLater && !c.fullscreen;
    std::string why;
    auto app = frontend::SdlApp::Create(world, options, &why);
    if (!app) {
        Failed("cannot open a window: " + why + "; run with --headless --script FILE to play without one");
        return app;
    }
    // The network's requests start once a second frame is on screen: a worker's name lookup (which
    // may open the system's name-service libraries) and its reading of the certificate
    // authorities would otherwise compete with the first frames for the processor and the disk.
    // The second frame is the first of the whole menu when the first was a quick one (the
    // backdrop and the title); otherwise the first was whole.
    app->OnNextFrameShown([shown = app.get()] {
        const bool quick = shown->renderer().lastFrameQuick();
        SignalFrameShown(quick ? 1 : 2);
        shown->OnNextFrameShown([quick] {
            if (quick) SignalFrameShown(1);
            if (auto* http = dynamic_cast<platform::TlsHttpClient*>(game::Services::Get().http)) http->StartRequests();
        });
    });
    return app;
}

// A window boots with start-up's values committed together as BootInOneCommit does, once the
// whole screen is on it (the first frame, or the one after a quick first frame): the same single
// commit, its flush to the disk after those frames instead of before them. Nothing the player
// makes comes before then (no button is on screen to touch), and what start-up stores the next
// start makes again.
void BootInOneCommitOnceShown(frontend::SdlApp& app, engine::World& world) {
    auto start = std::make_shared<platform::SettingsStore::Transaction>(game::Services::Get().store);
    scenes::Boot(world);
    app.OnNextFrameShown([start, shown = &app]() mutable {
        if (!shown->renderer().lastFrameQuick()) {
            start.reset();
            return;
        }
        shown->OnNextFrameShown([start]() mutable { start.reset(); });
    });
}

// The window opens full screen when the player left it so in the settings panel: it is shown once
// their file has told, before its first frame.
int RunWindow(const app::CommandLine& c, engine::World& world, ServiceSet& services, StoreOpening& opening) {
    auto sdl = OpenWindow(c, world, true);
    TakeStore(services, opening);
    if (!sdl) return FAILED;
    if (services.store && services.store->GetInt(game::PlayerPrefsManager::FULLSCREEN, 0) == 1)
        world.screen.fullScreen = true;
    sdl->Show();
    BootInOneCommitOnceShown(*sdl, world);
    std::unique_ptr<game::AutoPlayer> bot;
    if (c.autoplay) {
        bot = std::make_unique<game::AutoPlayer>(world, c.games.value_or(0), c.skill.value_or(100) / 100.0f, c.keys);
        sdl->SetBeforeFrame([&bot, &sdl] {
            bot->BeforeFrame();
            if (bot->Done()) sdl->Quit();
        });
    }
    const int code = sdl->Run();
    if (bot && bot->Done()) std::cout << bot->summary().Json() << std::endl;
    return code;
}

// A screenshot keeps to the size it is asked for, whatever the player left the window at.
int RunScreenshot(const app::CommandLine& c, engine::World& world, ServiceSet& services, StoreOpening& opening) {
    auto sdl = OpenWindow(c, world, false);
    TakeStore(services, opening);
    if (!sdl) return FAILED;
    BootInOneCommitOnceShown(*sdl, world);
    const int frames = c.frames.value_or(60);
    // With --autoplay the bot plays those frames: a look at the game in play.
    std::unique_ptr<game::AutoPlayer> bot;
    if (c.autoplay) bot = std::make_unique<game::AutoPlayer>(world, 0, c.skill.value_or(100) / 100.0f, c.keys);
    double peakBeforeShot = 0;
    if (bot) sdl->SetBeforeFrame([&bot] { bot->BeforeFrame(); });
    for (int i = 0; i < frames; ++i) {
        if (i == frames - 1) {
            peakBeforeShot = Memory::Read().peak;
            sdl->KeepNextFrame();  // the screenshot is what the last frame showed
        }
        if (!sdl->Frame(frontend::HeadlessRunner::FRAME)) break;
    }
    ReportPeak(peakBeforeShot);
    if (!sdl->SaveScreenshot(c.screenshot)) return Failed("could not save the screenshot " + c.screenshot);
    return 0;
}
#else
int RunWindow(const app::CommandLine&, engine::World&, ServiceSet&, StoreOpening&) {
    return Failed("this build has no window front end; try --headless --script FILE");
}
int RunScreenshot(const app::CommandLine& c, engine::World& w, ServiceSet& s, StoreOpening& o) {
    return RunWindow(c, w, s, o);
}
#endif

// One malloc arena for every thread of the game. glibc gives each new thread an arena of its own
// by default, and memory a helper thread allocates goes back to the helper's arena when the main
// thread frees it: a screen's pictures read ahead on a thread, then uploaded and let go here, held
// a few megabytes there that nothing else could reuse. The game's threads allocate rarely, so they
// hardly ever wait for one another.
void OneMallocArena() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    OneMallocArena();
    // The game's log lines quote outside text (a server's date, a stored value): escaped, that text
    // cannot drive the player's terminal.
    engine::Log::SetSink([](engine::LogLevel level, const std::string& line) {
        const char* prefix = level == engine::LogLevel::Error     ? "error: "
                             : level == engine::LogLevel::Warning ? "warning: "
                                                                  : "";
        const std::string text = prefix + platform::Printable(line) + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
    });
    const app::CommandLine c = app::CommandLine::Parse(argc, argv);
    if (!c.error.empty()) return Usage(c.error);
    if (c.help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    if (c.version) {
        std::cout << VERSION << "\n";
        return 0;
    }
#ifdef QV_HAVE_SDL
    DisplayCheck display;  // before the services: closed after them and the window
#endif
    // Settings: built-in defaults, the settings file, then --set, which must name real settings.
    const bool scratchData = c.autoplay && c.headless && c.dataDir.empty();
    ScratchFolder scratch(scratchData);  // before the services: removed after the store is closed
    ServiceSet services;
    for (const std::string& s : c.settings)
        if (std::string why = services.settings.ApplyOverride(s); !why.empty()) return Usage("--set " + s + ": " + why);
#ifdef QV_HAVE_SDL
    // A bad option is told first; then a window with no display, before anything opens.
    if (!c.headless) LeaveOutUnreachableWayland();
    if (!c.headless && c.screenshot.empty() && !display.Open()) return FAILED;
    if (!c.headless && !c.screenshot.empty()) display.OpenForScreenshot();
#endif
    // A window's first screen is built from a hundred baked pictures and sounds: their headers are
    // read beside the opening of the store and the window. Not before SDL's video is up: on an X
    // display without a session bus it starts one, forking a helper, and a child forked while
    // another thread allocates can hang in an allocator without fork handlers (the sanitizers').
    if (!c.headless) art::AssetStore::ReadAhead();
    std::string dataDir = c.dataDir;
    if (scratchData) {
        if (scratch.path.empty()) return Failed("cannot make a temporary data folder for the bot's games");
        dataDir = scratch.path.string();
    }
    const platform::DataDir data = platform::DataDir::Open(dataDir);
    if (!data.error.empty()) return Failed(data.error);
    services.settings = platform::AppSettings{};
    services.settings.LoadFile(data.path / "settings.conf");
    for (const std::string& s : c.settings) services.settings.ApplyOverride(s);

#ifdef QV_HAVE_SDL
    const bool window = !c.headless;
#else
    const bool window = false;
#endif
    // Tests of the store against a failing disk run the real game over a faulting file layer.
    if (std::string why; !platform::StoreFaults::InstallFromEnvironment(why)) return Usage(why);
    StoreOpening opening([file = data.path / "player.db"] { return std::make_unique<platform::SqliteSettingsStore>(file); },
                         window);
    platform::TlsHttpClient::Options http;
    http.startAtFirstRequest = !window;  // a window starts the network once its first frames show
    services.http = std::make_unique<platform::TlsHttpClient>(http);
    services.notifier = std::make_unique<platform::DbusDesktopNotifier>("Quorvane");
    services.analytics = std::make_unique<platform::FileAnalyticsSink>(data.path / "analytics.jsonl");
    if (window) {
#ifdef QV_HAVE_SDL
        services.share = std::make_unique<frontend::ClipboardShareSheet>();
#endif
    } else {
        services.share = std::make_unique<platform::RecordingShareSheet>();
    }
    services.Install();

    engine::World world;  // after the services: the game may still use them as it shuts down
    world.developmentBuild = DevelopmentBuild(c);
    world.random.Seed(c.seed ? *c.seed : std::random_device{}());

    if (c.headless) {
        TakeStore(services, opening);
        return c.autoplay ? RunAutoplay(c, world) : RunHeadless(c, world);
    }
    if (!c.screenshot.empty()) return RunScreenshot(c, world, services, opening);
    return RunWindow(c, world, services, opening);
}
