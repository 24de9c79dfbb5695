// Quorvane in a web page: builds the page's services (localStorage, fetch, the browser's share
// sheet and notifications), opens the SDL window on the page's canvas and lets the browser call
// one frame at a time. Options come from the page's address (`?seed=1&autoplay`).
#include <emscripten.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "art/SpriteShapes.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frontend/headless/ScenarioRunner.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/web/BrowserNotifier.h"
#include "frontend/web/BrowserShareSheet.h"
#include "frontend/web/FetchHttpClient.h"
#include "frontend/web/LocalStorageSlot.h"
#include "frontend/web/PageOptions.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/SnapshotSettingsStore.h"
#include "scenes/Boot.h"

namespace {

constexpr const char* STORE_ITEM = "quorvane.player";

// JavaScript bodies: clang-format would break their arrows and operators.
// clang-format off
EM_JS(char*, qv_page_query, (), {
    const text = location.search || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The page's own address: every web server sends a Date header, and the page may read its own
// server's (another server's needs a header most do not send). Asked with `cache: no-store`, which
// the service worker passes to the network, so an offline page never reads a stale time.
EM_JS(char*, qv_page_address, (), {
    const text = location.origin + location.pathname;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, qv_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, qv_page_height, (), { return window.innerHeight | 0; });

// Tells the page (the loading bar, tests, the benchmark) that the first game frame is on screen.
EM_JS(void, qv_page_first_frame, (), {
    if (Module.qvFirstFrame) Module.qvFirstFrame();
});

// One step of the start, as a performance mark beside the page's own (the benchmark reads them).
EM_JS(void, qv_page_mark, (const char* step), {
    if (performance.mark) performance.mark("quorvane:" + UTF8ToString(step));
});

EM_JS(void, qv_page_bot_done, (const char* summary), {
    Module.qvBotSummary = JSON.parse(UTF8ToString(summary));
    if (Module.qvBotDone) Module.qvBotDone(Module.qvBotSummary);
});
// clang-format on

std::string TakeString(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

// Everything one page runs. Never destroyed: the page's end ends it.
struct Page {
    platform::AppSettings settings;
    std::unique_ptr<platform::SnapshotSettingsStore> store;
    std::unique_ptr<frontend::FetchHttpClient> http;
    std::unique_ptr<frontend::BrowserShareSheet> share;
    std::unique_ptr<frontend::BrowserNotifier> notifier;
    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;
    std::unique_ptr<game::AutoPlayer> bot;
    int speed = 1;
    bool botReported = false;
};

Page* gPage = nullptr;

void InstallServices(Page& p) {
    game::Services& s = game::Services::Get();
    s = game::Services{};
    s.store = p.store.get();
    s.http = p.http.get();
    s.share = p.share.get();
    s.notifier = p.notifier.get();
    s.settings = &p.settings;
    // No analytics in the page: nothing of the player's play leaves the browser.
}

// The bot's extra frames at a speed above 1: ticked like the shown one but not drawn.
void FastFrames(Page& p) {
    if (!p.bot || p.speed <= 1 || p.app->paused()) return;
    p.world.SetDrawer(nullptr);
    for (int i = 1; i < p.speed && !p.bot->Done(); ++i) {
        p.bot->BeforeFrame();
        p.world.Tick(1.0 / 60);
    }
    p.world.SetDrawer(&p.app->renderer());
}

void OneFrame(void*) {
    Page& p = *gPage;
    FastFrames(p);
    // Sped up (tests and the benchmark), the shown frame lasts 1/60 s of game time like the extra
    // ones: a seed then plays the same game however slowly a loaded machine draws.
    if (p.speed > 1)
        p.app->Frame(1.0 / 60);
    else
        p.app->Frame();
    if (p.bot && p.bot->Done() && !p.botReported) {
        p.botReported = true;
        const std::string summary = p.bot->summary().Json();
        std::printf("%s\n", summary.c_str());
        qv_page_bot_done(summary.c_str());
    }
}

// The build's table of the sprites' shapes (embedded at /art): sprites are handed out at once and
// drawn when first shown, or after the first frames. Without it each is drawn when wanted.
void UseSpriteShapes() {
    std::ifstream in("/art/sprite-shapes.txt", std::ios::binary);
    std::ostringstream table;
    table << in.rdbuf();
    if (!in || !art::SpriteShapes::Use(table.str()))
        engine::Log::Warning("the sprites' shapes do not fit this build; each is drawn when wanted");
}

}  // namespace

// The page's window onto the running game for tests and a developer's console: the scenario
// script's read-only commands (show NAME, tag TAG, store KEY, scene), one a line; returns what they
// print, one JSON object a line, or the reason a line could not run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_inspect(const char* script) {
    static std::string result;
    result.clear();
    if (!gPage || !script) return result.c_str();
    std::istringstream in(script);
    std::ostringstream out, err;
    std::string line;
    std::string allowed;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command != "show" && command != "tag" && command != "store" && command != "scene" && !command.empty()) {
            err << "not a read-only command: " << command << "\n";
            continue;
        }
        allowed += line + "\n";
    }
    frontend::ScenarioRunner runner(gPage->world, out, err);
    runner.SetStore(gPage->store.get());
    std::istringstream checked(allowed);
    runner.Run(checked);
    result = out.str() + err.str();
    return result.c_str();
}

// For the benchmark: the bot's games so far, and the bytes the game's heap holds in live blocks
// (the WebAssembly memory itself only ever grows).
extern "C" EMSCRIPTEN_KEEPALIVE int qv_bot_games() { return gPage && gPage->bot ? gPage->bot->summary().games : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE double qv_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }

int main() {
    qv_page_mark("main");
    engine::Log::SetSink([](engine::LogLevel level, const std::string& line) {
        // The console shows errors and warnings as such; every line says whose it is.
        std::FILE* to = level == engine::LogLevel::Info ? stdout : stderr;
        std::fprintf(to, "Quorvane: %s\n", line.c_str());
    });
    const frontend::PageOptions page = frontend::PageOptions::Parse(TakeString(qv_page_query()));
    if (!page.problem.empty()) engine::Log::Warning(page.problem);
    const app::CommandLine& c = page.options;

    gPage = new Page;
    Page& p = *gPage;
    p.settings.timeServer = TakeString(qv_page_address());
    for (const std::string& s : c.settings)
        if (std::string why = p.settings.ApplyOverride(s); !why.empty()) engine::Log::Warning("set " + s + ": " + why);
    p.store = std::make_unique<platform::SnapshotSettingsStore>(std::make_unique<frontend::LocalStorageSlot>(STORE_ITEM));
    p.http = std::make_unique<frontend::FetchHttpClient>();
    p.share = std::make_unique<frontend::BrowserShareSheet>();
    p.notifier = std::make_unique<frontend::BrowserNotifier>();
    InstallServices(p);

    p.world.developmentBuild = c.development;
    p.world.random.Seed(c.seed ? *c.seed : std::random_device{}());

    frontend::SdlOptions window;
    window.width = qv_page_width() > 0 ? qv_page_width() : 360;
    window.height = qv_page_height() > 0 ? qv_page_height() : 640;
    window.vsync = true;            // the browser paces every frame to the display
    window.quickFirstFrame = true;  // the backdrop and the title first, the whole menu a frame later
    std::string why;
    p.app = frontend::SdlApp::Create(p.world, window, &why);
    if (!p.app) {
        engine::Log::Error("the game cannot draw in this page: " + why);
        return 1;
    }
    qv_page_mark("window");
    UseSpriteShapes();
    p.app->OnNextFrameShown([] { qv_page_first_frame(); });
    // Start-up's values are stored together, once, before the first frame.
    {
        platform::SettingsStore::Transaction start(p.store.get());
        scenes::Boot(p.world);
    }
    qv_page_mark("built");
    p.speed = page.speed;
    if (c.autoplay) {
        p.bot = std::make_unique<game::AutoPlayer>(p.world, c.games.value_or(0), c.skill.value_or(100) / 100.0f);
        p.app->SetBeforeFrame([] {
            if (!gPage->bot->Done()) gPage->bot->BeforeFrame();
        });
    }
    // 0: the browser's own frame rate (requestAnimationFrame); the loop never returns here.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
    return 0;
}
