// The layers' include rules, read from the #include lines of every source file: the engine knows
// nothing above it, the game reaches no outside library or front end, the outside services know
// nothing of the game, and nothing the game ships includes the tests' own code. A forbidden
// include fails here, naming the file, the line and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Prefixes = std::vector<std::string_view>;

struct Rule {
    std::string_view layer;  // a folder of the repository, with its sub-folders
    Prefixes forbidden;      // include prefixes it must not use
    std::string_view why;
};

// The outside libraries only the front ends and the platform layer may use.
Prefixes AndOutside(Prefixes layers) {
    for (std::string_view lib : {"SDL", "sqlite3", "mbedtls/", "dbus/", "emscripten"}) layers.push_back(lib);
    return layers;
}

const std::vector<Rule> RULES = [] {
    std::vector<Rule> rules = {
        {"engine/", AndOutside({"game/", "scenes/", "app/", "frontend/", "platform/", "art/"}),
         "the engine knows nothing above it"},
        {"game/", AndOutside({"frontend/", "scenes/", "app/", "art/"}),
         "the game talks to the engine and the platform's interfaces only"},
        {"platform/", {"game/", "scenes/", "app/", "frontend/", "art/"}, "the outside services know nothing of the game"},
        {"art/", AndOutside({"game/", "scenes/", "app/", "frontend/", "platform/"}), "the art uses only the engine's types"},
        {"scenes/", AndOutside({"frontend/", "app/"}), "the scene data runs under every front end"},
        {"frontend/sdl/", {"game/", "scenes/", "app/", "frontend/headless/", "frontend/web/"}, "the window front end drives the engine, not the game"},
        {"frontend/headless/", AndOutside({"game/", "scenes/", "app/", "frontend/sdl/", "frontend/web/"}),
         "the headless front end drives the engine, not the game"},
        {"tests/demo/", AndOutside({"game/", "scenes/", "app/", "frontend/", "platform/"}),
         "the demo scenes stand in for the game's, with the engine and the art only"},
    };
    // What the game and the page are built of never includes the tests' own code: their harness,
    // their helpers, the demo scenes.
    for (std::string_view shipped :
         {"engine/", "game/", "platform/", "art/", "scenes/", "frontend/sdl/", "frontend/headless/", "frontend/web/", "app/"})
        rules.push_back({shipped, {"tests/"}, "the game ships none of the tests' code"});
    return rules;
}();

struct Include {
    int line;
    std::string target;
};

std::vector<Include> IncludesOf(std::istream& in) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> out;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (std::regex_search(text, m, INCLUDE)) out.push_back({n, m[1]});
    }
    return out;
}

// The rules a file at `path` (relative to the repository) breaks with `target`, as messages.
std::vector<std::string> Violations(const std::string& path, const std::vector<Include>& includes) {
    std::vector<std::string> out;
    for (const Rule& rule : RULES) {
        if (!path.starts_with(rule.layer)) continue;
        for (const Include& inc : includes)
            for (std::string_view bad : rule.forbidden)
                if (inc.target.starts_with(bad))
                    out.push_back(path + ":" + std::to_string(inc.line) + ": #include " + inc.target + " (" +
                                  std::string(rule.why) + ")");
    }
    return out;
}

std::vector<std::string> Check(const std::string& path, const std::string& text) {
    std::istringstream in(text);
    return Violations(path, IncludesOf(in));
}

struct Case {
    const char* path;
    const char* text;
    size_t violations;
};

TEST(IncludeRules, TheCheckerCatchesEachForbiddenArrow) {
    const Case cases[] = {
        {"engine/World.cpp", "#include \"game/core/GameManager.h\"\n", 1},
        {"engine/ui/Text.h", "  #  include <SDL.h>\n", 1},
        {"engine/World.cpp", "#include \"engine/Log.h\"\n#include <vector>\n", 0},
        {"game/core/BallScript.cpp", "#include <sqlite3.h>\n", 1},
        {"game/ui/SoundManager.cpp", "#include <SDL2/SDL_mixer.h>\n", 1},
        {"game/services/AdManager.cpp", "#include <mbedtls/ssl.h>\n#include <dbus/dbus.h>\n", 2},
        {"game/ui/LoadingScreen.cpp", "#include \"frontend/sdl/SdlApp.h\"\n", 1},
        {"game/ui/LoadingScreen.cpp", "#include \"platform/HttpClient.h\"\n#include \"engine/World.h\"\n", 0},
        {"platform/SqliteSettingsStore.cpp", "#include <sqlite3.h>\n", 0},
        {"platform/AppSettings.cpp", "#include \"game/services/Services.h\"\n", 1},
        {"frontend/headless/HeadlessRunner.cpp", "#include \"game/core/GameManager.h\"\n", 1},
        {"app/main.cpp", "#include \"game/core/GameManager.h\"\n#include <SDL2/SDL.h>\n", 0},
        {"game/core/GameBar.cpp", "// #include <sqlite3.h> in a comment is no include\n", 0},
        {"frontend/sdl/SdlApp.cpp", "#include \"tests/demo/sdl/DemoScene.h\"\n", 1},
        {"app/main.cpp", "#include \"tests/demo/headless/DemoScene.h\"\n#include \"scenes/Boot.h\"\n", 1},
        {"frontend/web/PageMain.cpp", "#include \"tests/support/GameHarness.h\"\n", 1},
        {"tests/demo/sdl/DemoScene.cpp", "#include \"art/ArtKit.h\"\n#include \"engine/World.h\"\n", 0},
        {"tests/demo/headless/DemoScene.cpp", "#include \"game/core/GameManager.h\"\n#include <SDL.h>\n", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.path, c.text).size(), c.violations) << c.path << ": " << c.text;
}

TEST(IncludeRules, NoSourceFileBreaksALayerRule) {
    const fs::path root = QV_SOURCE_DIR;
    std::vector<std::string> broken;
    size_t files = 0;
    std::set<std::string_view> layers;  // a folder with several rules is read once
    for (const Rule& rule : RULES) layers.insert(rule.layer);
    for (std::string_view layer : layers) {
        const fs::path dir = root / layer;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::ifstream in(entry.path());
            const std::string path = fs::relative(entry.path(), root).generic_string();
            for (std::string& v : Violations(path, IncludesOf(in))) broken.push_back(std::move(v));
        }
    }
    EXPECT_GT(files, 100u) << "the source tree was not found at " << root;
    for (const std::string& v : broken) ADD_FAILURE() << v;
}

}  // namespace
