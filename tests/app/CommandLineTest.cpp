// The game's command line as a player types it: what each option sets, and the one line it says
// when an option is wrong.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the real parser over option lists written as a player would type them, then compares the
// fields and the error text of the result. ParseArgs builds what a process receives: a program
// name in slot 0, the arguments, and a closing null that is left out of the count, so {"--seed",
// "42"} arrives as argc 3. Most tests spell out their arguments. The last two take theirs from the
// parser's own option table and usage text, so a new option is covered there with no edit here.
// Calls share no state in this code: a fresh array goes into each parse.
app::CommandLine ParseArgs(std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"quorvane"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    // The array dies on return, so the result must not keep a pointer into it; the strings it
    // points at belong to the caller.
    return app::CommandLine::Parse(static_cast<int>(argv.size()) - 1, argv.data());
}

// Joins the arguments with single spaces for failure messages; an empty list gives an empty
// string.
std::string Shown(std::initializer_list<const char*> args) {
    std::string s;
    for (const char* a : args) s += std::string(s.empty() ? "" : " ") + a;
    return s;
}

TEST(CommandLineTest, NoOptionsStartsTheWindowWithEverythingAtItsDefault) {
    const app::CommandLine c = ParseArgs({});
    EXPECT_EQ(c.error, "");
    EXPECT_FALSE(c.help || c.version || c.headless || c.fullscreen || c.development || c.autoplay || c.keys);
    EXPECT_EQ(c.script, "");
    EXPECT_EQ(c.dataDir, "");
    EXPECT_EQ(c.screenshot, "");
    EXPECT_TRUE(c.settings.empty());
    EXPECT_FALSE(c.seed || c.width || c.height || c.frames || c.games || c.skill);
}

TEST(CommandLineTest, EachSwitchSetsItsOwnFlag) {
    struct Case {
        const char* arg;
        bool app::CommandLine::*flag;
    };
    // --keys has no row because on its own it is an error: it goes with --autoplay, and this loop
    // expects no error from a lone switch.
    for (const Case& k : {Case{"--help", &app::CommandLine::help}, Case{"-h", &app::CommandLine::help},
                          Case{"--version", &app::CommandLine::version}, Case{"--headless", &app::CommandLine::headless},
                          Case{"--fullscreen", &app::CommandLine::fullscreen},
                          Case{"--development", &app::CommandLine::development},
                          Case{"--autoplay", &app::CommandLine::autoplay}}) {
        const app::CommandLine c = ParseArgs({k.arg});
        EXPECT_EQ(c.error, "") << k.arg;
        // Member access binds tighter than .*, so this reads c.*(k.flag): the field of c that the
        // row names.
        EXPECT_TRUE(c.*k.flag) << k.arg;
    }
}

TEST(CommandLineTest, ValuesAreReadWhetherSpacedOrAttached) {
    // Both spellings go through the same checks, so a difference between them shows up as a
    // failure in one round of the loop.
    for (const app::CommandLine& c : {ParseArgs({"--seed", "42", "--data-dir", "d", "--window", "300x500"}),
                                      ParseArgs({"--seed=42", "--data-dir=d", "--window=300x500"})}) {
        EXPECT_EQ(c.error, "");
        EXPECT_EQ(c.seed, 42u);
        EXPECT_EQ(c.dataDir, "d");
        EXPECT_EQ(c.width, 300);
        EXPECT_EQ(c.height, 500);
    }
}

TEST(CommandLineTest, OptionsTakeTheirWholeRangeAndKeepTheirOrder) {
    // Values sit on the edges of their ranges: the highest games count, the lowest skill, the
    // largest unsigned 64-bit seed, the widest window and the smallest height. --autoplay is there
    // because --games, --skill and --keys are refused without it.
    const app::CommandLine c = ParseArgs({"--autoplay", "--games", "100000000", "--skill", "0", "--keys", "--seed",
                                          "18446744073709551615", "--set", "a=b", "--set=c=d=e", "--window",
                                          "16384x1"});
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.games, 100'000'000);
    EXPECT_EQ(c.skill, 0);
    EXPECT_TRUE(c.keys);
    EXPECT_EQ(c.seed, 18446744073709551615u);
    // In --set=c=d=e the first = ends the option name and the rest, "c=d=e", is the value. Both
    // settings stay in the order typed.
    EXPECT_EQ(c.settings, (std::vector<std::string>{"a=b", "c=d=e"}));
    EXPECT_EQ(c.width, 16384);
    EXPECT_EQ(c.height, 1);
}

TEST(CommandLineTest, AScriptMeansHeadlessAndAScreenshotTakesItsFrames) {
    const app::CommandLine script = ParseArgs({"--script", "-"});
    EXPECT_EQ(script.error, "");
    EXPECT_EQ(script.script, "-");
    // No --headless was given: the script alone turns it on.
    EXPECT_TRUE(script.headless);

    const app::CommandLine shot = ParseArgs({"--screenshot", "menu.png", "--frames", "1000000"});
    EXPECT_EQ(shot.error, "");
    EXPECT_EQ(shot.screenshot, "menu.png");
    EXPECT_EQ(shot.frames, 1'000'000);
}

// A value is the next argument whatever it looks like, so a folder may start with dashes.
TEST(CommandLineTest, TheNextArgumentIsTheValueEvenWhenItLooksLikeAnOption) {
    const app::CommandLine c = ParseArgs({"--data-dir", "--headless"});
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.dataDir, "--headless");
    EXPECT_FALSE(c.headless);
}

TEST(CommandLineTest, AWrongOptionSaysWhatIsWrongInOneLine) {
    struct Case {
        // An initializer_list owns nothing. Its backing array lives as long as cases because the
        // rows are brace-initialised in place; copying the rows into a vector instead could leave
        // these lists dangling.
        std::initializer_list<const char*> args;
        const char* error;
    };
    // A bad value is told before a missing partner: "--games" alone asks for its number, while
    // "--games 5" gets as far as the complaint about --autoplay. Limits are tried one step
    // outside, such as 101 for --skill and 18446744073709551616, one more than the largest seed.
    const Case cases[] = {
        {{"--no-such-option"}, "unknown option --no-such-option"},
        {{"-x"}, "unknown option -x"},
        {{"-h=1"}, "unknown option -h=1"},
        {{"headless"}, "unknown option headless"},
        {{"--help=1"}, "--help takes no value"},
        {{"--version=yes"}, "--version takes no value"},
        {{"--headless="}, "--headless takes no value"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--development=1"}, "--development takes no value"},
        {{"--autoplay=1"}, "--autoplay takes no value"},
        {{"--keys=1"}, "--keys takes no value"},
        {{"--games"}, "--games needs a number from 1 to 100000000"},
        {{"--autoplay", "--games", "0"}, "--games needs a number from 1 to 100000000"},
        {{"--autoplay", "--games", "100000001"}, "--games needs a number from 1 to 100000000"},
        {{"--autoplay", "--games=5x"}, "--games needs a number from 1 to 100000000"},
        {{"--skill"}, "--skill needs a percentage from 0 to 100"},
        {{"--autoplay", "--skill", "101"}, "--skill needs a percentage from 0 to 100"},
        {{"--autoplay", "--skill", "-1"}, "--skill needs a percentage from 0 to 100"},
        {{"--script"}, "--script needs a file name, or - for standard input"},
        {{"--script="}, "--script needs a file name, or - for standard input"},
        {{"--seed"}, "--seed needs a whole number from 0 up"},
        {{"--seed", "minus"}, "--seed needs a whole number from 0 up"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 up"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 up"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--set"}, "--set needs KEY=VALUE"},
        {{"--set", "novalue"}, "--set needs KEY=VALUE"},
        {{"--window"}, "--window needs a size like 540x960"},
        {{"--window", "540"}, "--window needs a size like 540x960"},
        {{"--window", "0x960"}, "--window needs a size like 540x960"},
        {{"--window", "540x16385"}, "--window needs a size like 540x960"},
        {{"--window", "540x960x2"}, "--window needs a size like 540x960"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--frames"}, "--frames needs a number from 1 to 1000000"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames needs a number from 1 to 1000000"},
        {{"--screenshot", "a.png", "--frames", "1000001"}, "--frames needs a number from 1 to 1000000"},
        {{"--games", "5"}, "--games goes with --autoplay"},
        {{"--skill", "50"}, "--skill goes with --autoplay"},
        {{"--keys"}, "--keys goes with --autoplay"},
        {{"--autoplay", "--script", "x.txt"}, "--autoplay plays by itself; it takes no --script"},
        {{"--frames", "5"}, "--frames goes with --screenshot FILE"},
        {{"--screenshot", "a.png", "--headless"},
         "--screenshot draws a window; use the script's screenshot command when headless"},
        {{"--script", "x.txt", "--screenshot", "a.png"},
         "--screenshot draws a window; use the script's screenshot command when headless"},
        // The first wrong option is the one told.
        {{"--seed", "x", "--no-such-option"}, "--seed needs a whole number from 0 up"},
        {{"--no-such-option", "--seed", "x"}, "unknown option --no-such-option"},
    };
    for (const Case& k : cases) EXPECT_EQ(ParseArgs(k.args).error, k.error) << Shown(k.args);
}

// A row added to the table of options gets the same clear lines as the others: a switch given a
// value, or an option given none, says so.
TEST(CommandLineTest, EveryOptionOfTheTableSaysWhatIsWrongWithIt) {
    // Holds views of the table's own names, not of the local copy below, which is gone after each
    // round. A failed insert exposes a duplicate.
    std::set<std::string_view> names;
    for (const app::CommandLine::Option& o : app::CommandLine::Options()) {
        const std::string name(o.name);
        EXPECT_TRUE(name.starts_with("--") && names.insert(o.name).second) << name << ": not a new --name";
        // Compares addresses, so Find must return this very row and not a copy or another row that
        // matches.
        EXPECT_EQ(app::CommandLine::Find(o.name), &o) << name;
        // An empty argument text marks a switch, which must refuse even a well-formed value.
        if (o.argument.empty()) {
            EXPECT_EQ(ParseArgs({(name + "=1").c_str()}).error, name + " takes no value");
            continue;
        }
        EXPECT_TRUE(o.needs.starts_with("needs ")) << name << ": " << o.needs;
        // The error is the name, a space and the row's own text, so a row that needs "needs
        // KEY=VALUE" under --set yields "--set needs KEY=VALUE".
        EXPECT_EQ(ParseArgs({name.c_str()}).error, name + " " + std::string(o.needs));
    }
}

// --help is the player's way to learn the options: every line of it that names an option names one
// the game takes.
TEST(CommandLineTest, EveryOptionTheUsageNamesIsOneTheGameTakes) {
    const std::string usage = app::CommandLine::Usage();
    int named = 0;
    size_t at = 0;
    while ((at = usage.find("\n  --", at)) != std::string::npos) {
        // The match starts at the newline; skipping it and the two spaces lands on the first dash
        // and also moves the next search past this match.
        at += 3;
        // The name ends at the first space or newline. If neither follows, the length is huge and
        // substr stops at the end of the text.
        const std::string option = usage.substr(at, usage.find_first_of(" \n", at) - at);
        ++named;
        // Searching backwards from position 0 tests the start of the error alone. Other errors are
        // fine here, since an option that needs a value is given none.
        EXPECT_EQ(ParseArgs({option.c_str()}).error.rfind("unknown option", 0), std::string::npos) << option;
    }
    // Without this count, a change of layout that left the search nothing to find would pass
    // unnoticed.
    EXPECT_GE(named, 16) << usage;
}

}  // namespace
