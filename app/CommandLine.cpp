/*
 * Turns argv into a CommandLine through one table of options, whose rows hold each option's texts
 * and the function that checks and stores its value. Parse() finds the row for an argument, calls
 * that function, and once all arguments are read checks which options may go together. The first
 * failure ends it with a message in error, and fields read before it stay set. Usage() prints the
 * same rows, so a new row is at once parsed and listed.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace app {

namespace {

// from_chars skips no leading space and takes no plus sign, and a number too big for T is an
// error, not a wrapped value.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12px" stops at the p and fails, and empty text has no
    // number to read.
    return ec == std::errc{} && end == text.data() + text.size();
}

// "540x960" into a width and a height, both from 1 to 16384.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // "540x960" splits at index 3 into "540" and "960". A second x, as in "5x6x7", stays in the
    // height's text and fails there. A failure may already have written w, so callers pass locals.
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

// A switch: there, it sets its flag.
template <bool CommandLine::*FLAG>
bool Switch(CommandLine& c, std::string_view) {
    c.*FLAG = true;
    return true;
}

// A whole number from LOW to HIGH.
template <std::optional<int> CommandLine::*FIELD, int LOW, int HIGH>
bool Number(CommandLine& c, std::string_view text) {
    int n = 0;
    // The field is written only after the range check, so a refused value leaves the optional
    // empty.
    if (!ParseNumber(text, n) || n < LOW || n > HIGH) return false;
    c.*FIELD = n;
    return true;
}

// A file or folder name, which cannot be empty.
template <std::string CommandLine::*FIELD>
bool Name(CommandLine& c, std::string_view text) {
    if (text.empty()) return false;
    c.*FIELD = text;
    return true;
}

// A script is run without a window.
bool ReadScript(CommandLine& c, std::string_view text) {
    if (!Name<&CommandLine::script>(c, text)) return false;
    c.headless = true;
    return true;
}

// Number() fits only optional<int> fields, and a seed may use all 64 bits. Being unsigned, it
// refuses "-1" instead of wrapping it.
bool ReadSeed(CommandLine& c, std::string_view text) {
    uint64_t seed = 0;
    if (!ParseNumber(text, seed)) return false;
    c.seed = seed;
    return true;
}

// Whether KEY names a real setting is known only once the settings are read: main() checks it.
bool ReadSetting(CommandLine& c, std::string_view text) {
    // Only the '=' is required here, so "key=" passes as well. Repeats are all kept, in the order
    // given.
    if (text.find('=') == std::string_view::npos) return false;
    c.settings.emplace_back(text);
    return true;
}

// Sets both sizes or neither: main() tests width alone before it reads both.
bool ReadWindow(CommandLine& c, std::string_view text) {
    int w = 0, h = 0;
    if (!ParseSize(text, w, h)) return false;
    c.width = w;
    c.height = h;
    return true;
}

using C = CommandLine;
constexpr bool PAGE = true;  // a row's last field: the page takes the option too

// Rows stand in the order the usage prints them. An empty argument makes the row a switch, whose
// function gets empty text and whose result Parse() ignores; any other row must have its needs
// text, which completes the error message.
constexpr CommandLine::Option OPTIONS[] = {
    {"--headless", "", "run without a window on a fake clock (the script from standard\ninput unless --script names one)", "",
     Switch<&C::headless>},
    {"--script", "FILE", "run a scenario script (implies --headless); - reads standard input",
     "needs a file name, or - for standard input", ReadScript},
    {"--seed", "N", "seed the game's random generator", "needs a whole number from 0 up", ReadSeed, PAGE},
    {"--data-dir", "DIR", "keep the player's data in DIR instead of the XDG data folder", "needs a folder",
     Name<&C::dataDir>},
    {"--set", "KEY=VALUE",
     "override a setting of <data dir>/settings.conf (repeatable):\ntime_server, store_link, ad_game_id, remote_config_url,\nreduced_motion",
     "needs KEY=VALUE", ReadSetting, PAGE},
    {"--window", "WxH", "window size in points (default 540x960); headless: screen pixels\n(default 1080x1920)",
     "needs a size like 540x960", ReadWindow},
    {"--fullscreen", "", "start full screen", "", Switch<&C::fullscreen>},
    {"--screenshot", "FILE", "run --frames N frames (default 60) off the display's clock, save\nthe last one as a PNG and quit",
     "needs a file name", Name<&C::screenshot>},
    {"--frames", "N", "frames to run before --screenshot", "needs a number from 1 to 1000000",
     Number<&C::frames, 1, 1'000'000>},
    {"--development", "", "a development build: no analytics, developer logs", "", Switch<&C::development>, PAGE},
    {"--autoplay", "",
     "the game plays itself; with --headless, as fast as the CPU allows,\non a temporary data folder unless --data-dir names one",
     "", Switch<&C::autoplay>, PAGE},
    {"--games", "N", "with --autoplay: play N games, print a summary and quit", "needs a number from 1 to 100000000",
     Number<&C::games, 1, 100'000'000>, PAGE},
    {"--skill", "PERCENT",
     "with --autoplay: how quick the bot's finger is (1 to 100, default 100);\n0 slides the walls away from the ball: short games, for soak runs",
     "needs a percentage from 0 to 100", Number<&C::skill, 0, 100>, PAGE},
    {"--keys", "", "with --autoplay: the bot plays with the arrow keys and Enter only", "", Switch<&C::keys>},
    {"--help", "", "show this and quit", "", Switch<&C::help>},
    {"--version", "", "show the version and quit", "", Switch<&C::version>},
};

constexpr size_t HELP_COLUMN = 24;  // where each option's text starts in the usage

}  // namespace

std::span<const CommandLine::Option> CommandLine::Options() { return OPTIONS; }

// "-h" is --help, as most programs take it.
const CommandLine::Option* CommandLine::Find(std::string_view option) {
    if (option == "-h") option = "--help";
    for (const Option& o : OPTIONS)
        if (o.name == option) return &o;
    return nullptr;
}

std::string CommandLine::Usage() {
    std::string usage = "usage: quorvane [options]\n\nStarts Quorvane in a window. Options:\n";
    for (const Option& o : OPTIONS) {
        std::string line = "  " + std::string(o.name);
        if (!o.argument.empty()) line += " " + std::string(o.argument);
        // "  --seed N" is 10 characters and is padded to 24. A label of 24 or more is never cut:
        // it gets one space before its text.
        line.resize(std::max(HELP_COLUMN, line.size() + 1), ' ');
        // A newline in the help text is followed by 24 spaces, which keeps the continued line
        // under the first.
        for (const char ch : o.help) line += ch == '\n' ? "\n" + std::string(HELP_COLUMN, ' ') : std::string(1, ch);
        usage += line + "\n";
    }
    return usage;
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
        // Splits at the first '=' only, so "--set=a=b" gives the option "--set" and the value
        // "a=b". "--seed=" attaches an empty value, which differs from none: the next argument is
        // not taken in its place.
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            attached = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const std::string name(arg);
        const Option* option = Find(arg);
        if (!option) return fail("unknown option " + name);
        if (option->argument.empty()) {
            option->read(c, {});
            // The switch is already set by now, but main() looks at error first, so "--help=x"
            // reports the mistake.
            if (attached) return fail(name + " takes no value");
            continue;
        }
        std::string_view value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < argc) {
            // Takes the next argument whatever it looks like, even one that starts with dashes,
            // and moves i past it so that it is not read as an option.
            value = argv[++i];
        } else {
            return fail(name + " " + std::string(option->needs));
        }
        if (!option->read(c, value)) return fail(name + " " + std::string(option->needs));
    }
    // Options that only mean something together with another.
    if (c.games && !c.autoplay) return fail("--games goes with --autoplay");
    // These checks wait until the loop is over, so "--skill 0 --autoplay" works in either order.
    // The optional is tested for being given, not for its value: a skill of 0 counts.
    if (c.skill && !c.autoplay) return fail("--skill goes with --autoplay");
    if (c.keys && !c.autoplay) return fail("--keys goes with --autoplay");
    if (c.autoplay && !c.script.empty()) return fail("--autoplay plays by itself; it takes no --script");
    if (c.frames && c.screenshot.empty()) return fail("--frames goes with --screenshot FILE");
    // ReadScript() sets headless too, so --script with --screenshot also ends here.
    if (!c.screenshot.empty() && c.headless) return fail("--screenshot draws a window; use the script's screenshot command when headless");
    return c;
}

}  // namespace app
