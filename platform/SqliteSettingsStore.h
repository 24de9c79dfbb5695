// The player's settings store by default: one SQLite file, written through on every change.
//
// Every set that changes a value is committed before it returns (WAL journal, synchronous=FULL),
// so neither a killed process nor a power cut loses it; a set of the value already stored writes
// nothing. Gets read an in-memory copy and never touch the disk. The file is held under an
// exclusive lock for the store's life: a second process opening it runs on memory only (and says
// so), because two in-memory copies writing one file would undo each other's changes.
//
// A file that is not a readable database (garbage, truncated, another schema) is renamed aside to
// "<file>.corrupt-<YYYYMMDD-HHMMSS>" (UTC), never deleted, and a new one is started. When no file
// can be used at all (unwritable folder, locked file) the store runs on memory only. Each of these
// is reported as one line on stderr.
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

    bool Persistent() const { return db_ != nullptr; }  // false: running on memory only
    const std::filesystem::path& File() const { return file_; }

private:
    enum class OpenResult { Ok, NotADatabase, Unavailable };

    OpenResult Open(std::string& why);  // opens, checks and loads file_; on failure leaves db_ closed
    bool SetAside(std::filesystem::path& aside, std::string& why);  // renames file_ and its journals
    void Close();
    void Write(const std::string& key, const SettingValue& value);
    void Run(sqlite3_stmt* statement);  // one autocommit write

    std::filesystem::path file_;
    MemorySettingsStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    bool failing_ = false;  // the last write failed: further failures stay quiet until one succeeds
};

}  // namespace platform
