// The README's "Command line" section is where a player reads the options: its table lists every
// option the game takes, with the value as --help names it, and no other; its text names only
// options that exist.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Listed = std::map<std::string, std::string>;  // option name -> its value's name ("" for a switch)

// The text between `## TITLE` and the next heading of that level.
std::string Section(const std::string& readme, const std::string& title) {
    const size_t start = readme.find("\n## " + title + "\n");
    if (start == std::string::npos) return "";
    const size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string CommandLineSection(const std::string& readme) { return Section(readme, "Command line"); }

// Every `...` span of TEXT.
std::vector<std::string> CodeSpans(const std::string& text) {
    std::vector<std::string> spans;
    for (size_t open = text.find('`'); open != std::string::npos;) {
        const size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return spans;
}

// The options in the first column of the section's table: "`--seed N`" is --seed taking N.
// An option listed twice is kept once and reported.
Listed TableOptions(const std::string& section, std::vector<std::string>& twice) {
    Listed listed;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        const std::string firstCell = line.substr(1, line.find('|', 1) - 1);
        for (const std::string& span : CodeSpans(firstCell)) {
            const size_t space = span.find(' ');
            const std::string name = span.substr(0, space);
            const std::string argument = space == std::string::npos ? "" : span.substr(space + 1);
            if (!listed.emplace(name, argument).second) twice.push_back(name);
        }
    }
    return listed;
}

Listed GameOptions() {
    Listed options;
    for (const app::CommandLine::Option& o : app::CommandLine::Options())
        options.emplace(std::string(o.name), std::string(o.argument));
    return options;
}

std::string ReadReadme() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CommandLineReadmeTest, TheTableListsEveryOptionWithItsValueAndNoOther) {
    const std::string section = CommandLineSection(ReadReadme());
    ASSERT_FALSE(section.empty()) << "README.md has no \"## Command line\" section";
    std::vector<std::string> twice;
    const Listed listed = TableOptions(section, twice);
    const Listed options = GameOptions();
    for (const auto& [name, argument] : options) {
        const auto row = listed.find(name);
        if (row == listed.end()) {
            ADD_FAILURE() << "the README's table of options lacks " << name;
            continue;
        }
        EXPECT_EQ(row->second, argument) << "the README writes " << name << "'s value unlike --help";
    }
    for (const auto& [name, argument] : listed)
        EXPECT_TRUE(options.count(name)) << "the README lists " << name << ", which the game does not take";
    EXPECT_TRUE(twice.empty()) << "listed twice: " << twice.front();
}

// The section's prose and help texts name options too ("runs `--frames N` frames"): each one exists.
TEST(CommandLineReadmeTest, TheSectionNamesNoOptionTheGameLacks) {
    const Listed options = GameOptions();
    for (const std::string& span : CodeSpans(CommandLineSection(ReadReadme()))) {
        if (span.rfind("--", 0) != 0) continue;
        const std::string name = span.substr(0, span.find_first_of(" =["));
        EXPECT_TRUE(options.count(name)) << "the README's command line section names `" << span << "`";
    }
}

// The web page takes some of the options from its address (`?seed=1&autoplay`, `set=key=value`):
// its section names each of them.
TEST(CommandLineReadmeTest, TheWebSectionNamesEveryOptionThePageTakes) {
    const std::string section = Section(ReadReadme(), "In a web browser");
    ASSERT_FALSE(section.empty()) << "README.md has no \"## In a web browser\" section";
    std::set<std::string> named;  // the names of `?a=1&b` and `a=x` spans
    for (const std::string& span : CodeSpans(section)) {
        std::istringstream pairs(span.substr(span.rfind('?', 0) == 0 ? 1 : 0));
        for (std::string pair; std::getline(pairs, pair, '&');) named.insert(pair.substr(0, pair.find('=')));
    }
    int inPage = 0;
    for (const app::CommandLine::Option& o : app::CommandLine::Options()) {
        if (!o.inPage) continue;
        ++inPage;
        const std::string name(o.name.substr(2));
        EXPECT_TRUE(named.count(name)) << "the README's web section does not name `" << name << "`";
    }
    EXPECT_GT(inPage, 0) << "the page takes none of the options";
}

// The checks above would pass on an empty table; these show they read the README's real layout.
TEST(CommandLineReadmeTest, ARowIsReadAsTheOptionsOfItsFirstCell) {
    std::vector<std::string> twice;
    const Listed listed = TableOptions(
        "\n## Command line\n\n| option | what it does |\n|---|---|\n"
        "| `--seed N` | seeds `--games N` |\n| `--help`, `--version` | print |\n| `--seed N` | again |\n",
        twice);
    EXPECT_EQ(listed, (Listed{{"--seed", "N"}, {"--help", ""}, {"--version", ""}}));
    EXPECT_EQ(twice, std::vector<std::string>{"--seed"});
    EXPECT_EQ(CommandLineSection("# Q\n\n## Command line\ntext\n## Next\nmore"), "\n## Command line\ntext");
}

}  // namespace
