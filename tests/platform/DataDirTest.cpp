// Where the player's data folder is, and that it exists once opened.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "tests/common/TempFolder.h"
#include "platform/DataDir.h"

namespace {

using platform::DataDir;

// Checks how the data folder is picked and made: a table drives the choice between three candidate
// strings, and further tests call Open on real temporary folders, first with an explicit path and
// then with the process environment. Choice is one row of that table; its xdg and home may be
// null, meaning an unset variable, while override and expected must not be, because a std::string
// and a path are built from them. The environment belongs to the whole process, so the test that
// changes it does so through ScopedEnv objects, which restore it at scope end.
struct Choice {
    const char* override;
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataDirTest, ChoosesOverrideThenXdgThenHome) {
    const Choice table[] = {
        {"/games/qv", "/xdg", "/home/p", "/games/qv"},
        {"relative/dir", "/xdg", "/home/p", "relative/dir"},
        {"", "/xdg", "/home/p", "/xdg/quorvane"},
        {"", "/xdg", nullptr, "/xdg/quorvane"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/quorvane"},  // XDG paths must be absolute
        {"", "", "/home/p", "/home/p/.local/share/quorvane"},
        {"", nullptr, "/home/p", "/home/p/.local/share/quorvane"},
        {"", nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const Choice& c : table) {
        SCOPED_TRACE(std::string("override '") + c.override + "', XDG " + (c.xdg ? c.xdg : "unset") +
                     ", HOME " + (c.home ? c.home : "unset"));
        EXPECT_EQ(DataDir::Choose(c.override, c.xdg, c.home), std::filesystem::path(c.expected));
    }
}

TEST(DataDirTest, OpenCreatesTheFolderWithItsParents) {
    TempFolder temp;
    const auto wanted = temp / "a" / "b" / "quorvane";
    const DataDir dir = DataDir::Open(wanted.string());
    EXPECT_EQ(dir.error, "");
    EXPECT_EQ(dir.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(DataDir::Open(wanted.string()).error, "");  // and an existing folder is fine
}

TEST(DataDirTest, OpenSaysWhyTheFolderCannotBeCreated) {
    TempFolder temp;
    WriteFile(temp / "file", "x");
    // The first path is already a regular file and the second would need that file as its parent,
    // so neither can become a folder.
    for (const auto& wanted : {temp / "file", temp / "file" / "quorvane"}) {
        const DataDir dir = DataDir::Open(wanted.string());
        EXPECT_NE(dir.error.find(wanted.string()), std::string::npos) << dir.error;
        EXPECT_NE(dir.error.find("--data-dir"), std::string::npos) << dir.error;
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since a later setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was unset, which is not the same as set to "".
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, OpenReadsTheEnvironment) {
    TempFolder temp;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
        ScopedEnv home("HOME", (temp / "home").c_str());
        EXPECT_EQ(DataDir::Open().path, temp / "xdg" / "quorvane");
        EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "quorvane"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (temp / "home").c_str());
        EXPECT_EQ(DataDir::Open().path, temp / "home" / ".local" / "share" / "quorvane");
    }
    {
        // With neither variable there is nothing to build a path from, so Open reports an error
        // naming the option.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        const DataDir dir = DataDir::Open();
        EXPECT_TRUE(dir.path.empty());
        EXPECT_NE(dir.error.find("--data-dir"), std::string::npos) << dir.error;
    }
}

}  // namespace
