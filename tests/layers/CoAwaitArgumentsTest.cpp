// No routine waits on an expression that builds an argument with braces. GCC 12 destroys an
// aggregate built with braces inside a co_await's operand twice once the routine it starts has
// ended: a struct of Refs passed that way takes two weak counts off each object, whose memory is
// then freed under references still held, and the game crashes later at an unrelated place (the
// world's teardown, a scene load). The checker reads every co_await statement of the sources and
// fails on a brace in it, naming the file and the line; build the argument in a named local first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lines (from 1) of the co_await statements in `text` that pass a call a braced argument. A
// statement runs from co_await to the next ';' and may span lines; a brace counts inside the
// call's parentheses only (`co_await WaitForNextFrame{}` builds an empty awaiter, which has
// nothing to destroy). Comments are passed over, and so is an `operator co_await` declaration.
std::vector<int> BracedAwaits(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string line;
    int statementLine = 0;  // where the open co_await statement began, 0 for none
    int depth = 0;          // parentheses open in it
    bool braced = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (const size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        for (size_t i = 0; i < line.size(); ++i) {
            if (!statementLine) {
                const size_t at = line.find("co_await", i);
                if (at == std::string::npos) break;
                i = at + 7;
                if (at >= 9 && line.compare(at - 9, 9, "operator ") == 0) continue;  // its declaration
                statementLine = n;
                depth = 0;
                braced = false;
                continue;
            }
            const char c = line[i];
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (c == '{' && depth > 0) braced = true;
            if (c != ';') continue;
            if (braced) out.push_back(statementLine);
            statementLine = 0;
        }
    }
    return out;
}

TEST(CoAwaitArguments, TheCheckerFindsABraceInTheOperand) {
    const struct {
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"co_await engine::WaitForSeconds(1);\n", {}},
        {"co_await Child(std::move(parts), last, WAIT_TIME, nullptr);\n", {}},
        {"co_await Child({button, label}, last);\n", {1}},
        {"x();\n    co_await Child(Parts{button},\n                   last);\n", {2}},
        {"co_await Child(a,\n               {b});\n", {1}},
        {"co_await Child(a);  // not {braced}\n", {}},
        {"// co_await Child({a});\n", {}},
        {"Awaiter operator co_await() && { return Awaiter{Release()}; }\n", {}},
        {"co_await First(a); co_await Second({b});\n", {1}},
        {"co_await engine::WaitForNextFrame{};\n", {}},
        {"co_await Child(a, Parts{b});\n", {1}},
    };
    for (const auto& c : cases) EXPECT_EQ(BracedAwaits(c.text), c.lines) << c.text;
}

TEST(CoAwaitArguments, NoSourceWaitsOnABracedArgument) {
    const fs::path root = QV_SOURCE_DIR;
    size_t files = 0;
    for (const char* folder : {"engine", "game", "scenes", "frontend", "platform", "app", "art", "tests", "bench"}) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            if (entry.path().filename() == "CoAwaitArgumentsTest.cpp") continue;  // its own cases
            ++files;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string path = fs::relative(entry.path(), root).generic_string();
            for (int line : BracedAwaits(text.str()))
                ADD_FAILURE() << path << ":" << line << ": co_await with a braced argument (name it first)";
        }
    }
    EXPECT_GT(files, 100u) << "the source tree was not found at " << root;
}

}  // namespace
