// The page's options, read from its address as the game's command line: which ones it takes, what
// a bad one does to the rest, and the console line that says so.
#include "frontend/web/PageOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::PageOptions;

TEST(PageOptionsTest, TheAddressReadsAsTheCommandLine) {
    const PageOptions page = PageOptions::Parse("?seed=7&autoplay&games=3&skill=30&development&set=time_server=http://h");
    EXPECT_EQ(page.problem, "");
    EXPECT_EQ(page.options.seed, 7u);
    EXPECT_TRUE(page.options.autoplay);
    EXPECT_EQ(page.options.games, 3);
    EXPECT_EQ(page.options.skill, 30);
    EXPECT_TRUE(page.options.development);
    EXPECT_EQ(page.options.settings, std::vector<std::string>{"time_server=http://h"});
    EXPECT_EQ(page.speed, 1);
}

// Nothing between the separators counts as no option at all, not as an option with an empty name,
// so no problem is reported either.
TEST(PageOptionsTest, AnEmptyAddressOrEmptyPairsLeaveTheDefaults) {
    for (const char* query : {"", "?", "&&", "?&"}) {
        const PageOptions page = PageOptions::Parse(query);
        EXPECT_EQ(page.problem, "") << query;
        EXPECT_FALSE(page.options.autoplay || page.options.seed) << query;
        EXPECT_EQ(page.speed, 1) << query;
    }
}

TEST(PageOptionsTest, NamesAndValuesAreFormDecoded) {
    // %65 is 'e' and %32 is '2', so the first pair reads seed=12. In the values '+' becomes a
    // space and %2F a slash, while %zz is no hex pair and stays as written without a problem.
    const PageOptions page = PageOptions::Parse("se%65d=1%32&set=store_link=a+b%2Fc&set=x=%zz");
    EXPECT_EQ(page.problem, "");
    EXPECT_EQ(page.options.seed, 12u);
    EXPECT_EQ(page.options.settings, (std::vector<std::string>{"store_link=a b/c", "x=%zz"}));
}

// Options that make no sense in a page (a window's size, a script, a data folder) are named and
// left out; the ones it takes still count.
TEST(PageOptionsTest, OptionsAPageDoesNotTakeAreNamedAndIgnored) {
    const PageOptions page = PageOptions::Parse("window=100x100&seed=3&headless&data-dir=x&help");
    EXPECT_EQ(page.options.seed, 3u);
    EXPECT_FALSE(page.options.headless || page.options.help);
    EXPECT_EQ(page.options.width, std::nullopt);
    EXPECT_EQ(page.options.dataDir, "");
    // The names are listed in the address's order and without their values. The seed between them
    // is still used.
    EXPECT_EQ(page.problem, "options a page does not take were ignored: window, headless, data-dir, help");
}

// One wrong option drops all of them, as on the command line, and says why in the game's words.
TEST(PageOptionsTest, ABadOptionDropsTheAddressesOptionsAndSaysWhy) {
    struct Case {
        const char* query;
        const char* problem;
    };
    // A value given to a flag is read as an argument of its own, hence "unknown option 1" for
    // `autoplay=1`. When there is more to report, as in the last case, the parts are joined with
    // "; ".
    const Case cases[] = {
        {"seed=x&autoplay", "the address's options were not used: --seed needs a whole number from 0 up"},
        {"games=3", "the address's options were not used: --games goes with --autoplay"},
        {"autoplay&skill=101", "the address's options were not used: --skill needs a percentage from 0 to 100"},
        {"autoplay=1", "the address's options were not used: unknown option 1"},
        {"set=novalue&seed=1", "the address's options were not used: --set needs KEY=VALUE"},
        {"seed=x&window=1x1",
         "the address's options were not used: --seed needs a whole number from 0 up; options a page does not take were "
         "ignored: window"},
    };
    for (const Case& k : cases) {
        const PageOptions page = PageOptions::Parse(k.query);
        EXPECT_EQ(page.problem, k.problem) << k.query;
        // In the first case `autoplay` is well formed and still does not survive the bad seed next
        // to it.
        EXPECT_FALSE(page.options.autoplay || page.options.seed) << k.query;
        // The reason is moved into the page's problem; the options themselves go back without an
        // error.
        EXPECT_EQ(page.options.error, "") << k.query;
    }
}

// The speed is judged apart from the command line's options: `seed=x&speed=5` loses the seed but
// keeps speed 5. Both ends of 1 to 100 are taken, and a bad value falls back to 1. A bare `speed`
// counts as an empty value, so it is refused.
TEST(PageOptionsTest, TheBotsSpeedIsThePagesOwnOption) {
    struct Case {
        const char* query;
        int speed;
        const char* problem;
    };
    const Case cases[] = {
        {"autoplay&speed=20", 20, ""},
        {"speed=1", 1, ""},
        {"speed=100", 100, ""},
        {"speed=0", 1, "speed takes a number from 1 to 100, not '0'"},
        {"speed=101", 1, "speed takes a number from 1 to 100, not '101'"},
        {"speed=2x", 1, "speed takes a number from 1 to 100, not '2x'"},
        {"speed", 1, "speed takes a number from 1 to 100, not ''"},
        {"seed=x&speed=5", 5, "the address's options were not used: --seed needs a whole number from 0 up"},
        {"seed=x&speed=0&window=1", 1,
         "the address's options were not used: --seed needs a whole number from 0 up; speed takes a number from 1 to "
         "100, not '0'; options a page does not take were ignored: window"},
    };
    for (const Case& k : cases) {
        const PageOptions page = PageOptions::Parse(k.query);
        EXPECT_EQ(page.speed, k.speed) << k.query;
        EXPECT_EQ(page.problem, k.problem) << k.query;
    }
}

}  // namespace
