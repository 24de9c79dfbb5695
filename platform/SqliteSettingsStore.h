// The player's settings store by default: one SQLite file, written through on every change.
//
// Every set that changes a value is committed before it returns (WAL journal, synchronous=FULL),
// so neither a killed process nor a power cut loses it; a set of the value already stored writes
// nothing. A transaction (see SettingsStore.h) commits all its changes with one sync, or none of
// them. Gets read an in-memory copy and never touch the disk.
//
// A commit that fails (a full disk, an I/O error) leaves the file as it was before the unit and
// keeps the unit in memory; the store then writes its whole in-memory state at each later commit,
// as one transaction, until one succeeds. The data file deleted or replaced while the game runs
// (its folder removed, moved, swapped) is noticed at the next commit: the folder and a new file
// are made again from memory. player.db and its journals are never opened through a symbolic
// link: a link at one of their paths is set aside like a damaged file. The file is held under an
// exclusive lock for the store's life: a second process opening it runs on memory only (and says
// so), because two in-memory copies writing one file would undo each other's changes.
//
// A file that is not a readable database (garbage, truncated, another schema), and a journal found
// without its database file, is renamed aside to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (UTC), never
// deleted, and a new one is started. A file that can be read but not written is read, and the store
// runs on memory from what it held. When no file can be used at all (unwritable folder, locked
// file, a FIFO or a device at the path) the store runs on memory only. Each of these is reported
// as one line on stderr. The file is opened with SQLite's defensive settings: triggers and views
// a tampered file may hold never run.
#pragma once
#include <filesystem>
#include <string>

#include "platform/MemorySettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t def) const override { return cache_.GetInt(key, def); }
    float GetFloat(const std::string& key, float def) const override { return cache_.GetFloat(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return cache_.GetString(key, def);
    }
    void SetInt(const std::string& key, int32_t value) override { Write(key, value); }
    void SetFloat(const std::string& key, float value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    bool HasKey(const std::string& key) const override { return cache_.HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // The store's end commits a transaction still open.
    void BeginTransaction() override;
    void CommitTransaction() override;
    const std::string& SaveProblem() const override { return problem_; }

    bool Persistent() const { return db_ != nullptr; }  // false: running on memory only
    const std::filesystem::path& File() const { return file_; }

private:
    enum class OpenResult { Ok,
                            NotADatabase,
                            Unavailable };

    OpenResult Open(std::string& why);  // opens, checks and loads file_; on failure leaves db_ closed
    // Loads file_ without writing to it and closes it again; the number of values, or -1.
    // `older`: what was read lacks changes its WAL holds, which could not be read.
    int LoadReadOnly(std::string& why, bool& older);
    int LoadCopy(std::string& why);                                     // file_ with its WAL, from a copy of the two
    int LoadFrom(const std::string& uri, int flags, std::string& why);  // loads and closes
    int Check(std::string& why, bool& hasTable);                        // SQLITE_OK when db_ holds our table or nothing
    int Load();                                                         // the settings table into the cache
    static void Harden(sqlite3* db);
    bool JournalHoldsData() const;
    // Renames file_ and its journals; `aside` is the first name given.
    bool SetAside(std::filesystem::path& aside, std::string& why);
    void Close();
    void Write(const std::string& key, const SettingValue& value);
    bool Writing() const { return db_ && open_ && !broken_ && !behind_; }
    void Run(sqlite3_stmt* statement);  // one statement of the open transaction
    void Bind(const std::string& key, const SettingValue& value);
    void Fail(int rc);           // the open transaction cannot be committed: why, for the player
    bool Exec(const char* sql);  // false: failed, and Fail has been told
    void Finish();               // commits (or abandons) the outermost transaction
    void SaveAll();              // the whole in-memory state as one transaction
    bool FileGone() const;       // the open file has no link at its path any more
    void Remake();               // the folder and the file again, from memory

    std::filesystem::path file_;
    MemorySettingsStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int depth_ = 0;                                    // transactions begun and not yet committed
    bool open_ = false;                                // SQLite holds the outermost transaction open
    bool broken_ = false;                              // a statement of the open transaction failed: it cannot be committed
    bool behind_ = false;                              // the file lacks changes held in memory: the next commit writes all
    std::string problem_;                              // why progress cannot be saved; empty while it can
    std::string failure_;                              // SQLite's own words for the last failure, for the log
    unsigned long long device_ = 0, inode_ = 0;        // the open file's identity
    unsigned long long walDevice_ = 0, walInode_ = 0;  // and its WAL's
    bool lost_ = false;                                // the file went away and could not be made again yet
    int openRc_ = 0;                                   // why the last open failed, in SQLite's code
};

}  // namespace platform
