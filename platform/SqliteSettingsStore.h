// The player's settings store by default: one SQLite file, written through on every change.
//
// Every set that changes a value is committed before it returns (WAL journal, synchronous=FULL),
// so neither a killed process nor a power cut loses it; a set of the value already stored writes
// nothing. Start-up alone may gather its sets into one batch (BeginBatch ... CommitBatch): they
// are committed together, with one sync, when the batch ends, before the game goes on. Gets read an in-memory copy and never touch the disk. The file is held under an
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
#include <vector>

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

    // Sets, deletes and wipes made from BeginBatch until CommitBatch go to the file in one
    // transaction, committed when CommitBatch returns: one sync instead of one a value, for
    // start-up, which stores many values before the player can do anything. A crash before the
    // commit loses the whole batch, never a part of it. Reads see every change at once, as always.
    // Batches nest (the outermost commit writes); the store's end commits an open batch. Should
    // the transaction fail, each change of the batch is written again on its own.
    void BeginBatch();
    void CommitBatch();

    bool Persistent() const { return db_ != nullptr; }  // false: running on memory only
    const std::filesystem::path& File() const { return file_; }

private:
    enum class OpenResult { Ok, NotADatabase, Unavailable };

    OpenResult Open(std::string& why);  // opens, checks and loads file_; on failure leaves db_ closed
    // Loads file_ without writing to it and closes it again; the number of values, or -1.
    int LoadReadOnly(std::string& why);
    int Check(std::string& why, bool& hasTable);  // SQLITE_OK when db_ holds our table or nothing
    int Load();                                   // the settings table into the cache
    static void Harden(sqlite3* db);
    bool JournalHoldsData() const;
    // Renames file_ and its journals; `aside` is the first name given.
    bool SetAside(std::filesystem::path& aside, std::string& why);
    void Close();
    void Write(const std::string& key, const SettingValue& value);
    void Run(sqlite3_stmt* statement);  // one write: committed at once, or with the open batch
    void Put(const std::string& key, const SettingValue& value);
    void Rewrite();  // the batch's changes once more, each committed on its own

    std::filesystem::path file_;
    MemorySettingsStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int batchDepth_ = 0;
    bool inTransaction_ = false;        // the open batch's transaction is still SQLite's
    bool batchWiped_ = false;           // the open batch began with DeleteAll or holds one
    std::vector<std::string> batched_;  // the keys the open batch changed, in order
    bool failing_ = false;  // the last write failed: further failures stay quiet until one succeeds
};

}  // namespace platform
