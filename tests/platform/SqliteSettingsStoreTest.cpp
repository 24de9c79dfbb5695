// The SQLite store's promises about its file: values outlive the process (closed, killed),
// unchanged values write nothing, and a damaged file is kept aside instead of lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "tests/platform/SettingsCases.h"
#include "tests/common/TempFolder.h"
#include "platform/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The files that SetAside left beside `file`.
std::vector<fs::path> SetAsideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteSettingsStoreTest, ValuesAreThereAfterReopening) {
    TempFolder dir;
    {
        SqliteSettingsStore store(dir / "store.db");
        ASSERT_TRUE(store.Persistent());
        WriteCases(store);
        store.SetInt("int_zero", 5);
        store.SetInt("int_zero", 0);  // a later set wins
        store.SetString("deleted", "gone");
        store.DeleteKey("deleted");
    }
    SqliteSettingsStore reopened(dir / "store.db");
    ASSERT_TRUE(reopened.Persistent());
    ExpectCases(reopened);
    EXPECT_FALSE(reopened.HasKey("deleted"));
}

TEST(SqliteSettingsStoreTest, DeleteAllIsKeptAfterReopening) {
    TempFolder dir;
    {
        SqliteSettingsStore store(dir / "store.db");
        WriteCases(store);
        store.DeleteAll();
        store.SetInt("after", 1);
    }
    SqliteSettingsStore reopened(dir / "store.db");
    for (const auto& c : SettingCases()) EXPECT_FALSE(reopened.HasKey(c.key)) << c.key;
    EXPECT_EQ(reopened.GetInt("after", 0), 1);
}

// Every commit appends at least one page to the WAL file, so an unchanged size means no write.
TEST(SqliteSettingsStoreTest, SettingTheStoredValueWritesNothing) {
    TempFolder dir;
    SqliteSettingsStore store(dir / "store.db");
    const fs::path wal = dir / "store.db-wal";
    store.SetInt("coins", 5);
    store.SetFloat("multiplier", 1.25f);
    store.SetFloat("nan", std::nanf(""));
    store.SetString("name", "Quorvane");
    const auto before = fs::file_size(wal);
    for (int i = 0; i < 10; ++i) {
        store.SetInt("coins", 5);
        store.SetFloat("multiplier", 1.25f);
        store.SetFloat("nan", std::nanf(""));
        store.SetString("name", "Quorvane");
        store.DeleteKey("never set");
    }
    EXPECT_EQ(fs::file_size(wal), before);

    store.SetInt("coins", 6);  // the check above can see a write
    EXPECT_GT(fs::file_size(wal), before);
    const auto afterChange = fs::file_size(wal);
    store.SetFloat("multiplier", -0.0f);  // not the same value as 0.0 or 1.25
    store.SetFloat("multiplier", 0.0f);
    EXPECT_GT(fs::file_size(wal), afterChange);

    store.DeleteAll();
    const auto afterWipe = fs::file_size(wal);
    store.DeleteAll();
    EXPECT_EQ(fs::file_size(wal), afterWipe);
}

// A child sets values in a loop and reports each key on a pipe once its set has returned; killed
// mid-loop, it must not have lost one of them.
TEST(SqliteSettingsStoreTest, EveryAcknowledgedSetSurvivesKill9) {
    TempFolder dir;
    const fs::path file = dir / "store.db";
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        SqliteSettingsStore store(file);
        if (!store.Persistent()) _exit(2);
        for (int32_t i = 0;; ++i) {
            const std::string key = "key_" + std::to_string(i);
            if (i % 3 == 0) store.SetInt(key, i);
            if (i % 3 == 1) store.SetFloat(key, i + 0.5f);
            if (i % 3 == 2) store.SetString(key, "value " + std::to_string(i));
            store.SetInt("counter", i);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    close(acks[1]);
    std::mt19937 random(std::random_device{}());
    const int killAfter = 200 + static_cast<int>(random() % 200);
    std::vector<int32_t> acknowledged;
    int32_t i;
    while (read(acks[0], &i, sizeof i) == sizeof i) {
        acknowledged.push_back(i);
        if (static_cast<int>(acknowledged.size()) == killAfter) kill(child, SIGKILL);
    }
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself, status " << status;
    ASSERT_GE(static_cast<int>(acknowledged.size()), killAfter);

    SqliteSettingsStore store(file);
    ASSERT_TRUE(store.Persistent());
    for (int32_t n : acknowledged) {
        const std::string key = "key_" + std::to_string(n);
        if (n % 3 == 0) {
            ASSERT_EQ(store.GetInt(key, -1), n) << key;
        } else if (n % 3 == 1) {
            ASSERT_EQ(store.GetFloat(key, -1), n + 0.5f) << key;
        } else {
            ASSERT_EQ(store.GetString(key, ""), "value " + std::to_string(n)) << key;
        }
    }
    EXPECT_GE(store.GetInt("counter", -1), acknowledged.back());
}

// A batch is one transaction: many sets add a commit's worth of pages to the WAL, not one a set,
// and nothing at all until the outermost batch ends. Reads see each change at once.
TEST(SqliteSettingsStoreTest, ABatchIsCommittedOnceWhenTheOutermostOneEnds) {
    TempFolder dir;
    const fs::path wal = dir / "store.db-wal";
    uintmax_t oneByOne = 0, batched = 0;
    {
        SqliteSettingsStore store(dir / "store.db");
        store.SetInt("first", 1);
        const auto before = fs::file_size(wal);
        for (int32_t i = 0; i < 50; ++i) store.SetInt("single_" + std::to_string(i), i);
        oneByOne = fs::file_size(wal) - before;

        const auto start = fs::file_size(wal);
        store.BeginTransaction();
        store.BeginTransaction();
        for (int32_t i = 0; i < 50; ++i) store.SetInt("batched_" + std::to_string(i), i);
        store.SetString("gone", "soon");
        store.DeleteKey("gone");
        store.CommitTransaction();  // the inner one: still nothing written
        EXPECT_EQ(store.GetInt("batched_49", -1), 49);
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(fs::file_size(wal), start);
        store.CommitTransaction();
        batched = fs::file_size(wal) - start;
        EXPECT_GT(batched, 0u);
        store.CommitTransaction();  // one too many: harmless
        store.SetInt("after", 7);   // written through again
        EXPECT_GT(fs::file_size(wal), start + batched);
    }
    EXPECT_LT(batched * 10, oneByOne);
    SqliteSettingsStore reopened(dir / "store.db");
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(reopened.GetInt("batched_" + std::to_string(i), -1), i);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("after", 0), 7);
}

// Wipes inside a batch, and a batch still open when the store closes.
TEST(SqliteSettingsStoreTest, ABatchKeepsWipesAndIsCommittedWhenTheStoreCloses) {
    TempFolder dir;
    {
        SqliteSettingsStore store(dir / "store.db");
        store.SetInt("coins", 5);
        store.BeginTransaction();
        store.SetInt("early", 1);
        store.DeleteAll();
        WriteCases(store);
    }
    SqliteSettingsStore reopened(dir / "store.db");
    EXPECT_FALSE(reopened.HasKey("coins"));
    EXPECT_FALSE(reopened.HasKey("early"));
    ExpectCases(reopened);
}

// Killed in the middle of a batch, the store holds every batch committed before it and nothing of
// the unfinished one, and a set made between the two was committed on its own.
TEST(SqliteSettingsStoreTest, AKilledBatchLosesOnlyItselfAndWhole) {
    TempFolder dir;
    const fs::path file = dir / "store.db";
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        SqliteSettingsStore store(file);
        if (!store.Persistent()) _exit(2);
        store.BeginTransaction();
        for (int32_t i = 0; i < 100; ++i) store.SetInt("start_" + std::to_string(i), i);
        store.CommitTransaction();
        store.SetInt("coins", 250);
        store.BeginTransaction();
        for (int32_t i = 0; i < 100; ++i) store.SetInt("unfinished_" + std::to_string(i), i);
        store.SetInt("coins", 999);
        const char done = 1;
        if (write(acks[1], &done, 1) != 1) _exit(3);
        pause();
        _exit(4);
    }
    close(acks[1]);
    char done = 0;
    ASSERT_EQ(read(acks[0], &done, 1), 1);
    close(acks[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

    SqliteSettingsStore store(file);
    ASSERT_TRUE(store.Persistent());
    for (int32_t i = 0; i < 100; ++i) ASSERT_EQ(store.GetInt("start_" + std::to_string(i), -1), i);
    EXPECT_EQ(store.GetInt("coins", 0), 250);
    for (int32_t i = 0; i < 100; ++i) ASSERT_FALSE(store.HasKey("unfinished_" + std::to_string(i)));
}

// A second process must not write the file behind the first one's in-memory copy.
TEST(SqliteSettingsStoreTest, ASecondProcessRunsOnMemoryWhileTheFileIsInUse) {
    TempFolder dir;
    const fs::path file = dir / "store.db";
    auto persistentInChild = [&] {
        const pid_t child = fork();
        if (child == 0) {
            SqliteSettingsStore store(file);
            store.SetInt("coins", 999);
            _exit(store.Persistent() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    SqliteSettingsStore(file).SetInt("coins", 5);
    {
        SqliteSettingsStore store(file);  // only read so far: the lock is taken on opening
        testing::internal::CaptureStderr();
        EXPECT_FALSE(persistentInChild());
        testing::internal::GetCapturedStderr();
        store.SetInt("coins", 6);
    }
    {
        SqliteSettingsStore store(file);
        EXPECT_EQ(store.GetInt("coins", 0), 6);
    }
    EXPECT_TRUE(persistentInChild());  // once the file is free again
}

struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class DamagedFileTest : public testing::TestWithParam<DamagedFile> {};

// The damaged file is renamed aside byte for byte, one line says so, and a new store starts empty.
TEST_P(DamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder dir;
    const fs::path file = dir / "store.db";
    GetParam().make(file);
    const std::string bytes = ReadFile(file);
    {
        testing::internal::CaptureStderr();
        SqliteSettingsStore store(file);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(log), 1) << log;
        EXPECT_NE(log.find("not a readable database"), std::string::npos) << log;
        ASSERT_TRUE(store.Persistent());
        EXPECT_FALSE(store.HasKey("key_1"));
        EXPECT_EQ(store.GetInt("coins", -1), -1);
        store.SetInt("coins", 12);
    }
    const auto aside = SetAsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == bytes) << "the renamed file changed";
    EXPECT_NE(aside[0].filename().string().find(".corrupt-2"), std::string::npos) << aside[0];

    testing::internal::CaptureStderr();
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reopened.GetInt("coins", 0), 12);
}

// A real store file of several pages, for the truncations.
void MakeStore(const fs::path& file) {
    SqliteSettingsStore store(file);
    for (int i = 0; i < 2000; ++i)
        store.SetString("key_" + std::to_string(i), std::string(100, 'a' + i % 26));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    testing::Values(
        DamagedFile{"GarbageBytes",
                    [](const fs::path& file) {
                        std::mt19937 random(7);
                        std::string bytes(8192, '\0');
                        for (char& c : bytes) c = static_cast<char>(random());
                        WriteFile(file, bytes);
                    }},
        DamagedFile{"ShortText", [](const fs::path& file) { WriteFile(file, "coins=100\n"); }},
        DamagedFile{"TruncatedToHalf",
                    [](const fs::path& file) {
                        MakeStore(file);
                        fs::resize_file(file, fs::file_size(file) / 2);
                    }},
        DamagedFile{"TruncatedInsideTheHeader",
                    [](const fs::path& file) {
                        MakeStore(file);
                        fs::resize_file(file, 50);
                    }},
        DamagedFile{"PageOverwritten",
                    [](const fs::path& file) {
                        MakeStore(file);
                        std::string bytes = ReadFile(file);
                        std::fill(bytes.begin() + 4096 * 3, bytes.begin() + 4096 * 5, '\xAB');
                        WriteFile(file, bytes);
                    }},
        DamagedFile{
            "AnotherAppsDatabase",
            [](const fs::path& file) { RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        DamagedFile{
            "SettingsTableOfAnotherLayout",
            [](const fs::path& file) {
                RunSql(file,
                       "CREATE TABLE settings(name TEXT, value TEXT); INSERT INTO settings VALUES('a','b')");
            }}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

// A journal left beside a damaged file belongs to it: replayed into the new file it would damage
// that. An empty file never has one from us, and SQLite would delete it.
TEST(SqliteSettingsStoreTest, AJournalBesideADamagedFileIsKeptAsideWithIt) {
    for (const std::string& damagedBytes : {std::string(4096, 'g'), std::string()}) {
        TempFolder dir;
        const fs::path file = dir / "store.db";
        WriteFile(file, damagedBytes);
        WriteFile(dir / "store.db-wal", "old journal");
        testing::internal::CaptureStderr();
        {
            SqliteSettingsStore store(file);
            EXPECT_TRUE(store.Persistent());
            store.SetInt("coins", 1);
        }
        testing::internal::GetCapturedStderr();
        const auto aside = SetAsideFiles(file);
        ASSERT_EQ(aside.size(), 2u);
        const fs::path damaged = aside[0].string().ends_with("-wal") ? aside[1] : aside[0];
        EXPECT_TRUE(ReadFile(damaged) == damagedBytes);
        EXPECT_EQ(ReadFile(damaged.string() + "-wal"), "old journal");
        EXPECT_EQ(SqliteSettingsStore(file).GetInt("coins", 0), 1);
    }
}

TEST(SqliteSettingsStoreTest, AnUnusableFolderRunsOnMemoryWithOneLine) {
    TempFolder dir;
    WriteFile(dir / "not-a-folder", "x");
    testing::internal::CaptureStderr();
    SqliteSettingsStore store(dir / "not-a-folder" / "store.db");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1) << log;
    EXPECT_NE(log.find("memory only"), std::string::npos) << log;
    EXPECT_FALSE(store.Persistent());
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins", 0), 3);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("coins"));
}

TEST(SqliteSettingsStoreTest, AnEmptyFileIsANewStore) {
    TempFolder dir;
    WriteFile(dir / "store.db", "");
    testing::internal::CaptureStderr();
    SqliteSettingsStore store(dir / "store.db");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(SetAsideFiles(dir / "store.db").empty());
}

// A journal without its database file may hold the player's last changes (the file lost, or
// copied without it): it is kept aside like a damaged file, and one line says so.
TEST(SqliteSettingsStoreTest, AJournalWithoutItsFileIsKeptAsideWithOneLine) {
    for (const char* journal : {"-wal", "-shm"}) {
        SCOPED_TRACE(journal);
        TempFolder dir;
        const fs::path file = dir / "player.db";
        WriteFile(file.string() + journal, "the player's last changes");
        testing::internal::CaptureStderr();
        {
            SqliteSettingsStore store(file);
            EXPECT_TRUE(store.Persistent());
            store.SetInt("coins", 1);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(log), 1) << log;
        EXPECT_NE(log.find("journal without its database file"), std::string::npos) << log;
        const auto aside = SetAsideFiles(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(aside[0].string().ends_with(journal)) << aside[0];
        EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;
        EXPECT_EQ(ReadFile(aside[0]), "the player's last changes");
        EXPECT_EQ(SqliteSettingsStore(file).GetInt("coins", 0), 1);
    }
}

// A FIFO at the path would hang the start: the store runs on memory at once.
TEST(SqliteSettingsStoreTest, AFifoAtThePathRunsOnMemoryAtOnce) {
    TempFolder dir;
    ASSERT_EQ(mkfifo((dir / "fifo.db").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    SqliteSettingsStore store(dir / "fifo.db");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.Persistent());
    EXPECT_FALSE(store.SaveProblem().empty()) << "the player is told nothing is kept";
    EXPECT_EQ(CountLines(log), 1) << log;
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    EXPECT_TRUE(SetAsideFiles(dir / "fifo.db").empty());
}

// A file the player may read but not write: the diamonds are read, one line says changes cannot
// be saved, play runs on memory from there, and the file is left as it was. Runs in a child that
// drops root, since root writes any file.
TEST(SqliteSettingsStoreTest, AReadOnlyFileIsReadAndPlayRunsOnMemoryFromIt) {
    TempFolder dir;
    const fs::path file = dir / "player.db";
    {
        SqliteSettingsStore store(file);
        store.SetInt("coins", 250);
        store.SetString("dailyBonus_lastTime", "637134336000000000");
    }
    const std::string before = ReadFile(file);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);  // no journal can be made beside it either
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        dup2(out[1], STDERR_FILENO);
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        SqliteSettingsStore store(file);
        if (store.Persistent()) _exit(11);
        if (store.GetInt("coins", -1) != 250) _exit(12);
        if (store.GetString("dailyBonus_lastTime", "") != "637134336000000000") _exit(13);
        store.SetInt("coins", 200);  // a purchase: kept in memory for the run
        if (store.GetInt("coins", -1) != 200) _exit(14);
        _exit(0);
    }
    close(out[1]);
    std::string log;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) log.append(buffer, n);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(dir.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(CountLines(log), 1) << log;
    EXPECT_NE(log.find("cannot be saved"), std::string::npos) << log;
    EXPECT_EQ(log.find("disk I/O error"), std::string::npos) << log;
    EXPECT_TRUE(ReadFile(file) == before) << "the read-only file changed";
}

// A tampered file may carry triggers and views on our table; none of them may run.
TEST(SqliteSettingsStoreTest, TriggersInATamperedFileNeverRun) {
    TempFolder dir;
    const fs::path file = dir / "player.db";
    {
        SqliteSettingsStore store(file);
        store.SetInt("coins", 5);
    }
    RunSql(file,
           "CREATE TABLE stolen(key, value);"
           "CREATE TRIGGER grab AFTER INSERT ON settings BEGIN INSERT INTO stolen VALUES(new.key, new.value);"
           " UPDATE settings SET value = 99999 WHERE key = 'coins'; END;"
           "CREATE TRIGGER wipe AFTER DELETE ON settings BEGIN DELETE FROM settings; END;");
    {
        testing::internal::CaptureStderr();
        SqliteSettingsStore store(file);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store.Persistent());
        store.SetInt("highscore", 40);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    auto count = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_EQ(count("SELECT count(*) FROM stolen"), 0);
    EXPECT_EQ(count("SELECT value FROM settings WHERE key = 'coins'"), 5);
    EXPECT_EQ(count("SELECT value FROM settings WHERE key = 'highscore'"), 40);
    sqlite3_close(db);
}

}  // namespace
