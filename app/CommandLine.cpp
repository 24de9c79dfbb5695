#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// "540x960" into a width and a height, both from 1 to 16384.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string CommandLine::Usage() {
    return "usage: quorvane [options]\n"
           "\n"
           "Starts Quorvane in a window. Options:\n"
           "  --headless            run without a window on a fake clock (the script from standard\n"
           "                        input unless --script names one)\n"
           "  --script FILE|-       run a scenario script (implies --headless); - reads standard input\n"
           "  --seed N              seed the game's random generator\n"
           "  --data-dir DIR        keep the player's data in DIR instead of the XDG data folder\n"
           "  --set KEY=VALUE       override a setting of <data dir>/settings.conf (repeatable):\n"
           "                        time_server, store_link, ad_game_id, remote_config_url\n"
           "  --window WxH          window size in points (default 540x960); headless: screen pixels\n"
           "                        (default 1080x1920)\n"
           "  --fullscreen          start full screen\n"
           "  --screenshot FILE     run --frames N frames (default 60) off the display's clock, save\n"
           "                        the last one as a PNG and quit\n"
           "  --frames N            frames to run before --screenshot\n"
           "  --development         a development build: no analytics, developer logs\n"
           "  --autoplay            the game plays itself; with --headless, as fast as the CPU allows,\n"
           "                        on a temporary data folder unless --data-dir names one\n"
           "  --games N             with --autoplay: play N games, print a summary and quit\n"
           "  --skill PERCENT       with --autoplay: how quick the bot's finger is (1 to 100, default 100);\n"
           "                        0 slides the walls away from the ball: short games, for soak runs\n"
           "  --keys                with --autoplay: the bot plays with the arrow keys and Enter only\n"
           "  --help                show this and quit\n"
           "  --version             show the version and quit\n";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine c;
    auto fail = [&c](std::string why) {
        if (c.error.empty()) c.error = std::move(why);
        return c;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> attached;  // --name=value
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            attached = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto value = [&](std::string_view& out) {
            if (attached) return out = *attached, true;
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto flag = [&](bool& out) {
            out = true;
            return !attached;
        };
        std::string_view v;
        const std::string name(arg);
        if (arg == "--help" || arg == "-h") {
            if (!flag(c.help)) return fail(name + " takes no value");
        } else if (arg == "--version") {
            if (!flag(c.version)) return fail(name + " takes no value");
        } else if (arg == "--headless") {
            if (!flag(c.headless)) return fail(name + " takes no value");
        } else if (arg == "--fullscreen") {
            if (!flag(c.fullscreen)) return fail(name + " takes no value");
        } else if (arg == "--development") {
            if (!flag(c.development)) return fail(name + " takes no value");
        } else if (arg == "--autoplay") {
            if (!flag(c.autoplay)) return fail(name + " takes no value");
        } else if (arg == "--keys") {
            if (!flag(c.keys)) return fail(name + " takes no value");
        } else if (arg == "--games") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 100'000'000)
                return fail("--games needs a number from 1 to 100000000");
            c.games = n;
        } else if (arg == "--skill") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > 100) return fail("--skill needs a percentage from 0 to 100");
            c.skill = n;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file name, or - for standard input");
            c.script = v;
            c.headless = true;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number from 0 up");
            c.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            c.dataDir = v;
        } else if (arg == "--set") {
            if (!value(v) || v.find('=') == std::string_view::npos) return fail("--set needs KEY=VALUE");
            c.settings.emplace_back(v);
        } else if (arg == "--window") {
            int w = 0, h = 0;
            if (!value(v) || !ParseSize(v, w, h)) return fail("--window needs a size like 540x960");
            c.width = w;
            c.height = h;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            c.screenshot = v;
        } else if (arg == "--frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 1'000'000) return fail("--frames needs a number from 1 to 1000000");
            c.frames = n;
        } else {
            return fail("unknown option " + name);
        }
    }
    if (c.games && !c.autoplay) return fail("--games goes with --autoplay");
    if (c.skill && !c.autoplay) return fail("--skill goes with --autoplay");
    if (c.keys && !c.autoplay) return fail("--keys goes with --autoplay");
    if (c.autoplay && !c.script.empty()) return fail("--autoplay plays by itself; it takes no --script");
    if (c.frames && c.screenshot.empty()) return fail("--frames goes with --screenshot FILE");
    if (!c.screenshot.empty() && c.headless) return fail("--screenshot draws a window; use the script's screenshot command when headless");
    return c;
}

}  // namespace app
