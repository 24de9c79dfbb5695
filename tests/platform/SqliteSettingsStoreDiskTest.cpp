// The SQLite store against a disk that misbehaves: writes that fail (a full disk, through the
// store's faulting file layer), the data folder deleted or swapped while the store holds it open,
// symbolic links at the file's paths. The store must never believe what the file lacks for longer
// than it takes the disk to take it, and never write outside its folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>

#include "common/TempFolder.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/StoreFaults.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;
using platform::StoreFaults;

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Faults from here to the end of the scope; none after it.
struct Faults {
    explicit Faults(const StoreFaults::Plan& plan) { StoreFaults::Install(plan); }
    ~Faults() { StoreFaults::Install({}); }
};

StoreFaults::Plan DiskFull() {
    StoreFaults::Plan plan;
    plan.fullFrom = 1;
    plan.fullTo = INT64_MAX;
    return plan;
}

// A purchase: the diamonds and the item in one unit.
void Buy(SqliteSettingsStore& store) {
    SqliteSettingsStore::Transaction purchase(&store);
    store.SetInt("coins", 400);
    store.SetInt("BALL_1_owned", 1);
    store.SetInt("BALL_active", 1);
}

// The player's file before the test, and the faulting layer (faulting nothing yet) under every
// store opened after it.
void Prepare(const fs::path& file) {
    StoreFaults::Install({});
    SqliteSettingsStore store(file);
    ASSERT_TRUE(store.Persistent());
    store.SetInt("coins", 500);
    store.SetInt("highscore", 30);
}

TEST(StoreFaultsTest, PlansAreReadFromTheirTextAndAnythingElseIsRefused) {
    struct Case {
        const char* text;
        bool ok;
        int64_t sync, write, from, to;
        const char* path;
    };
    const Case cases[] = {
        {"count", true, 0, 0, 0, 0, ""},
        {"kill-at-sync:3", true, 3, 0, 0, 0, ""},
        {"kill-at-write:12", true, 0, 12, 0, 0, ""},
        {"full-at-write:4", true, 0, 0, 4, 4, ""},
        {"full-at-write:4-9", true, 0, 0, 4, 9, ""},
        {"full-while:/tmp/x", true, 0, 0, 0, 0, "/tmp/x"},
        {"full-at-write:9-4", false, 0, 0, 0, 0, ""},
        {"kill-at-sync:0", false, 0, 0, 0, 0, ""},
        {"kill-at-sync:-1", false, 0, 0, 0, 0, ""},
        {"kill-at-sync:3x", false, 0, 0, 0, 0, ""},
        {"kill-at-sync:", false, 0, 0, 0, 0, ""},
        {"full-while:", false, 0, 0, 0, 0, ""},
        {"explode:1", false, 0, 0, 0, 0, ""},
        {"", false, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        StoreFaults::Plan plan;
        EXPECT_EQ(StoreFaults::Parse(c.text, plan), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(plan.killAtSync, c.sync) << c.text;
        EXPECT_EQ(plan.killAtWrite, c.write) << c.text;
        EXPECT_EQ(plan.fullFrom, c.from) << c.text;
        EXPECT_EQ(plan.fullTo, c.to) << c.text;
        EXPECT_EQ(plan.fullWhile, c.path) << c.text;
    }
}

// The disk full at the purchase and until the game closes: the game plays on from memory and
// says why it cannot save, and the next start finds the state before the purchase, whole.
TEST(SqliteSettingsStoreDiskTest, APurchaseTheDiskRefusesStaysInMemoryAndTheFileKeepsTheStateBefore) {
    TempFolder dir;
    const fs::path file = dir / "player.db";
    Prepare(file);
    testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(file);
        EXPECT_EQ(store.SaveProblem(), "");
        Faults full(DiskFull());
        Buy(store);
        EXPECT_EQ(store.SaveProblem(), "disk full");
        EXPECT_EQ(store.GetInt("coins", 0), 400) << "the game goes on with what the player did";
        EXPECT_EQ(store.GetInt("BALL_1_owned", 0), 1);
        store.SetInt("highscore", 45);  // still full: still told, still nothing written
        EXPECT_EQ(store.SaveProblem(), "disk full");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1) << "one line for the whole spell:\n"
                                  << log;
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins", 0), 500);
    EXPECT_FALSE(reopened.HasKey("BALL_1_owned"));
    EXPECT_EQ(reopened.GetInt("highscore", 0), 30);
}

// Full for a while: once the disk has room, the next commit, whatever it changes, brings the
// file up to the state in memory, the purchase made while it was full included.
TEST(SqliteSettingsStoreDiskTest, TheFirstCommitAfterTheDiskHasRoomWritesTheWholeState) {
    TempFolder dir;
    const fs::path file = dir / "player.db";
    Prepare(file);
    testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(file);
        {
            Faults full(DiskFull());
            Buy(store);
            store.DeleteKey("highscore");
            ASSERT_FALSE(store.SaveProblem().empty());
        }
        store.SetInt("gameCount_skip", 4);
        EXPECT_EQ(store.SaveProblem(), "") << "saved again: the line goes away";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 2) << log;
    EXPECT_NE(log.find("saved again"), std::string::npos) << log;
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins", 0), 400);
    EXPECT_EQ(reopened.GetInt("BALL_1_owned", 0), 1);
    EXPECT_EQ(reopened.GetInt("BALL_active", 0), 1);
    EXPECT_FALSE(reopened.HasKey("highscore")) << "a delete made while full reaches the file too";
    EXPECT_EQ(reopened.GetInt("gameCount_skip", 0), 4);
}

// A first start makes the player's file without waiting for the disk (it holds nothing yet); the
// first commit waits for it, and what it committed is in the file. A file that holds the player's
// values is opened without a flush of its own either way.
TEST(SqliteSettingsStoreDiskTest, ANewFileIsMadeWithoutFlushesAndItsFirstCommitIsFlushed) {
    TempFolder dir;
    const fs::path file = dir / "player.db";
    StoreFaults::Install({});  // counts from here
    {
        SqliteSettingsStore store(file);
        ASSERT_TRUE(store.Persistent());
        EXPECT_EQ(StoreFaults::Syncs(), 0) << "a new file waited for the disk";
        EXPECT_GT(StoreFaults::Writes(), 0) << "the file was not made";
        {
            SqliteSettingsStore::Transaction start(&store);
            store.SetInt("coins", 25);
            store.SetInt("playedBefore", 1);
        }
        EXPECT_GT(StoreFaults::Syncs(), 0) << "the first commit did not wait for the disk";
    }
    StoreFaults::Install({});
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins", 0), 25);
    EXPECT_EQ(reopened.GetInt("playedBefore", 0), 1);
    EXPECT_EQ(StoreFaults::Syncs(), 0) << "opening the player's file flushed it";
    reopened.SetInt("coins", 30);
    EXPECT_GT(StoreFaults::Syncs(), 0) << "a change to a player's file did not wait for the disk";
}

// One write failing anywhere in a unit's commit: the file ends up holding the whole unit (the
// store writes everything again at once), and never a part of it, whichever write it was.
TEST(SqliteSettingsStoreDiskTest, AnyOneFailingWriteOfAUnitLeavesTheWholeUnitOnDisk) {
    int64_t writes = 0;
    {
        TempFolder dir;
        Prepare(dir / "player.db");
        SqliteSettingsStore store(dir / "player.db");
        StoreFaults::Install({});  // counts from here
        Buy(store);
        writes = StoreFaults::Writes();
    }
    ASSERT_GT(writes, 0);
    for (int64_t n = 1; n <= writes; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        TempFolder dir;
        const fs::path file = dir / "player.db";
        Prepare(file);
        testing::internal::CaptureStderr();
        {
            SqliteSettingsStore store(file);
            StoreFaults::Plan once;
            once.fullFrom = once.fullTo = n;
            Faults fault(once);
            Buy(store);
            EXPECT_EQ(store.SaveProblem(), "") << "the second try had room";
        }
        testing::internal::GetCapturedStderr();
        SqliteSettingsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins", 0), 400);
        EXPECT_EQ(reopened.GetInt("BALL_1_owned", 0), 1);
        EXPECT_EQ(reopened.GetInt("highscore", 0), 30);
    }
}

// The data folder deleted, or moved away and replaced by an empty one, while the game runs: the
// next commit finds the open file has no link at its path, and makes the folder and the file
// again from memory, with one line. Nothing of the session is lost.
TEST(SqliteSettingsStoreDiskTest, ADeletedOrReplacedDataFolderIsMadeAgainFromMemory) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        TempFolder dir;
        const fs::path data = dir / "data";
        const fs::path file = data / "player.db";
        fs::create_directories(data);
        testing::internal::CaptureStderr();
        {
            SqliteSettingsStore store(file);
            store.SetInt("coins", 500);
            store.SetString("dailyBonus_lastTime", "639337032000000000");
            if (replaced) {
                fs::rename(data, dir / "moved");
                fs::create_directories(data);
            } else {
                fs::remove_all(data);
            }
            Buy(store);
            EXPECT_EQ(store.SaveProblem(), "");
            EXPECT_TRUE(fs::exists(file));
            store.SetInt("highscore", 60);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(log), 1) << log;
        EXPECT_NE(log.find("deleted or replaced"), std::string::npos) << log;
        SqliteSettingsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins", 0), 400);
        EXPECT_EQ(reopened.GetInt("BALL_1_owned", 0), 1);
        EXPECT_EQ(reopened.GetString("dailyBonus_lastTime", ""), "639337032000000000") << "from before the loss";
        EXPECT_EQ(reopened.GetInt("highscore", 0), 60);
    }
}

// Another file put where ours was: it is kept aside, never merged with memory or written over.
TEST(SqliteSettingsStoreDiskTest, AFileSwappedInWhileTheGameRunsIsKeptAside) {
    TempFolder dir;
    const fs::path file = dir / "player.db";
    Prepare(dir / "other.db");
    testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(file);
        store.SetInt("coins", 7);
        fs::rename(dir / "other.db", file);
        store.SetInt("highscore", 8);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 2) << log;
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins", 0), 7);
    EXPECT_EQ(reopened.GetInt("highscore", 0), 8);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("player.db.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << "no WAL of the lost file beside it";
    EXPECT_EQ(SqliteSettingsStore(aside[0]).GetInt("coins", 0), 500) << "the swapped-in file is kept as it was";
}

// A symbolic link at the file's path, or at a journal's, is never followed: SQLite would create
// or overwrite whatever it points to. The link is set aside with its line and a new store starts.
TEST(SqliteSettingsStoreDiskTest, SymbolicLinksAtItsPathsAreSetAsideNeverFollowed) {
    TempFolder outside;
    const fs::path empty = outside / "empty";
    const fs::path text = outside / "passwd";
    WriteFile(empty, "");
    WriteFile(text, ReadFile("/etc/passwd") + "root:x:0:0::/root:/bin/sh\n");
    const std::string passwd = ReadFile("/etc/passwd");
    const std::string textBefore = ReadFile(text);
    struct Case {
        const char* what;
        const char* suffix;  // where the link is: the file, or one of its journals
        fs::path target;
    };
    const Case cases[] = {
        {"to a missing file", "", outside / "missing"},
        {"to an empty file", "", empty},
        {"to a text file", "", text},
        {"to /etc/passwd", "", "/etc/passwd"},
        {"a WAL to a text file", "-wal", text},
        {"a WAL to a missing file", "-wal", outside / "missing-wal"},
        {"a shared-memory file to /etc/passwd", "-shm", "/etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path file = dir / "player.db";
        fs::create_symlink(c.target, file.string() + c.suffix);
        testing::internal::CaptureStderr();
        {
            SqliteSettingsStore store(file);
            EXPECT_TRUE(store.Persistent());
            store.SetInt("coins", 5);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(log), 1) << log;
        EXPECT_NE(log.find("symbolic link"), std::string::npos) << log;
        EXPECT_FALSE(fs::is_symlink(file.string() + c.suffix)) << "the link is set aside";
        EXPECT_EQ(SqliteSettingsStore(file).GetInt("coins", 0), 5);
        std::set<std::string> there;  // nothing made where a link pointed, nor beside it
        for (const auto& entry : fs::directory_iterator(outside.path())) there.insert(entry.path().filename());
        EXPECT_EQ(there, (std::set<std::string>{"empty", "passwd"}));
        EXPECT_EQ(fs::file_size(empty), 0u);
        EXPECT_TRUE(ReadFile(text) == textBefore);
        EXPECT_TRUE(ReadFile("/etc/passwd") == passwd);
    }
}

}  // namespace

namespace {

// Runs `body` in a child that has dropped root (root writes any file), with its standard error
// in `log`; the child's exit code, or -1 when it did not exit.
int AsPlayer(const std::function<int()>& body, std::string& log) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(out[0]);
        dup2(out[1], STDERR_FILENO);
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    close(out[1]);
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) log.append(buffer, n);
    close(out[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The game killed with its last changes still in the WAL, then the folder made read-only: the
// next start shows those changes (the newest committed state), and says that nothing new can be
// saved.
TEST(SqliteSettingsStoreDiskTest, AReadOnlyFolderShowsTheChangesStillInTheWal) {
    for (const bool fileReadOnly : {false, true}) {
        SCOPED_TRACE(fileReadOnly ? "file read-only too" : "file writable");
        TempFolder dir;
        const fs::path file = dir / "player.db";
        Prepare(file);  // coins 500, checkpointed into the file at its close
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SqliteSettingsStore store(file);
            Buy(store);
            if (write(ready[1], "x", 1) != 1) _exit(3);
            pause();
            _exit(4);
        }
        close(ready[1]);
        char x;
        ASSERT_EQ(read(ready[0], &x, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u) << "the purchase waits in the WAL";
        if (fileReadOnly) {
            ASSERT_EQ(chmod(file.c_str(), 0444), 0);
        }
        chmod((file.string() + "-wal").c_str(), 0644);
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
        std::string log;
        const int rc = AsPlayer(
            [&] {
                SqliteSettingsStore store(file);
                if (store.GetInt("coins", 0) != 400) return 10 + (store.GetInt("coins", 0) == 500);
                if (store.GetInt("BALL_1_owned", 0) != 1) return 12;
                if (store.SaveProblem().empty()) return 13;
                return 0;
            },
            log);
        chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(rc, 0) << log;
        EXPECT_EQ(CountLines(log), 1) << log;
    }
}

}  // namespace
