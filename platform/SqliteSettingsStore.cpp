#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// `value` has no declared type on purpose: SQLite then keeps each value in the storage class it
// was bound with (INTEGER, REAL, TEXT), and that class is the setting's type. The text is compared
// with the one SQLite keeps in sqlite_schema to recognise our own files.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Runs `sql` and hands each result row to `row`; SQLITE_OK when every step succeeded.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (row) row(statement);
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// "<file>.corrupt-<YYYYMMDD-HHMMSS>", with "-2", "-3"... when that name is taken already.
fs::path AsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

std::optional<std::uintmax_t> FileSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? std::nullopt : std::optional(size);
}

// The path as a URI path: every byte but the unreserved ones percent-encoded, so that a '?' or
// '#' in a folder name stays part of the name.
std::string UriPath(const fs::path& file) {
    const std::string path = fs::absolute(file).string();
    std::string out;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Journals that belong to a database file and must travel with it: a stale WAL left beside a new
// file would be replayed into it.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : file_(std::move(file)) {
    const std::string name = "settings store '" + file_.string() + "'";
    std::string why;
    OpenResult result = Open(why);
    if (result == OpenResult::Ok) return;
    if (result == OpenResult::Unavailable) {
        // A file we may read but not write still holds the player's diamonds: play on from them.
        std::string readWhy;
        if (const int values = LoadReadOnly(readWhy); values >= 0) {
            LogLine(name + " cannot be written (" + why + "); read its " + std::to_string(values) +
                    " value(s), but changes made in this run cannot be saved");
            return;
        }
        LogLine(name + " cannot be opened (" + why + "); running on memory only, nothing will be kept");
        return;
    }
    const std::string damage = why;
    fs::path aside;
    if (!SetAside(aside, why)) {
        LogLine(name + " is not a readable database (" + damage + ") and cannot be renamed aside (" + why +
                "); running on memory only, nothing will be kept");
        return;
    }
    if (Open(why) != OpenResult::Ok) {
        LogLine(name + " was not a readable database (" + damage + "); kept it as '" + aside.string() +
                "', but a new one cannot be opened (" + why +
                "); running on memory only, nothing will be kept");
        return;
    }
    LogLine(name + " was not a readable database (" + damage + "); kept it as '" + aside.string() +
            "' and started a new one");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        CommitBatch();
    }
    Close();
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(std::string& why) {
    auto fail = [&](int rc, std::string reason = {}) {
        why =
            reason.empty() ? std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) : std::move(reason);
        Close();
        cache_.EraseAll();  // whatever was loaded before the damage showed
        return IsDamage(rc) ? OpenResult::NotADatabase : OpenResult::Unavailable;
    };
    // SQLite would read a FIFO at the path for ever, and a device is no place for the player's data.
    if (std::string what; RegularFile::IsSomethingElse(file_, what)) {
        why = "it is " + what + ", not a regular file";
        return OpenResult::Unavailable;
    }
    // SQLite deletes a journal beside a missing or empty file on opening it; ours never leaves one
    // there, and it may hold the player's last changes: such a journal is kept aside instead.
    if (FileSize(file_).value_or(0) == 0 && JournalHoldsData()) {
        why = FileSize(file_) ? "an empty file beside a journal" : "a journal without its database file";
        return OpenResult::NotADatabase;
    }
    int rc = sqlite3_open_v2(
        file_.c_str(), &db_,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite opens a file it may not write read-only without a word; every set would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    Harden(db_);
    sqlite3_busy_timeout(db_, 250);
    // Closing checkpoints the WAL into the file and deletes it: not before the file is known good.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // EXCLUSIVE before the first access keeps the WAL index in process memory (no -shm file), for
    // which SQLite holds an exclusive lock on the file from WAL mode on until the close: a second
    // process finds the file busy.
    if ((rc = Query(db_, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);

    // Only reads until the file is known to be ours (or new): a file set aside keeps its bytes.
    bool hasTable = false;
    if ((rc = Check(why, hasTable)) != SQLITE_OK) return fail(rc, why);

    std::string mode;
    if ((rc = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); })) !=
        SQLITE_OK) {
        return fail(rc);
    }
    if ((rc = Query(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    if (!hasTable && (rc = Query(db_, kCreateTable)) != SQLITE_OK) return fail(rc);

    if ((rc = Load()) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        LogLine("settings store '" + file_.string() + "': no WAL journal here (journal mode '" + mode +
                "'); every set is still committed before it returns");
    }

    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {
        {"INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", &put_},
        {"DELETE FROM settings WHERE key = ?1", &erase_},
        {"DELETE FROM settings", &eraseAll_},
    };
    for (const auto& [sql, statement] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void SqliteSettingsStore::Harden(sqlite3* db) {
    // A player's file may have been edited by anyone: triggers and views in it never run, and the
    // schema cannot call functions with side effects or write to itself.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

int SqliteSettingsStore::Check(std::string& why, bool& hasTable) {
    std::string problem;
    int rc = Query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (std::string line = Text(s, 0); line != "ok" && problem.empty()) problem = line;
    });
    if (rc != SQLITE_OK) return rc;
    if (!problem.empty()) {
        why = "integrity check: " + problem;
        return SQLITE_CORRUPT;
    }
    int objects = 0;
    std::optional<std::string> table;
    rc = Query(db_, "SELECT name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
        ++objects;
        if (Text(s, 0) == "settings") table = Text(s, 1);
    });
    if (rc != SQLITE_OK) return rc;
    hasTable = table.has_value();
    if (table && *table != kCreateTable) {
        why = "its settings table has another layout";
        return SQLITE_NOTADB;
    }
    if (!table && objects > 0) {
        why = "it holds other tables and no settings table";
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

int SqliteSettingsStore::Load() {
    int skipped = 0;
    const int rc = Query(db_, "SELECT key, value FROM settings", [&](sqlite3_stmt* s) {
        std::string key = Text(s, 0);
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    ++skipped;
                } else {
                    cache_.Put(key, static_cast<int32_t>(v));
                }
                break;
            }
            case SQLITE_FLOAT:
                cache_.Put(key, static_cast<float>(sqlite3_column_double(s, 1)));
                break;
            case SQLITE_TEXT:
                cache_.Put(key, Text(s, 1));
                break;
            case SQLITE_NULL:
                cache_.Put(key, std::nanf(""));
                break;  // SQLite stores a bound NaN as NULL
            default:
                ++skipped;
        }
    });
    if (rc == SQLITE_OK && skipped > 0) {
        LogLine("settings store '" + file_.string() + "': ignored " + std::to_string(skipped) +
                " value(s) of no setting type");
    }
    return rc;
}

int SqliteSettingsStore::LoadReadOnly(std::string& why) {
    if (!FileSize(file_)) return -1;
    // Plain read-only first, which still sees changes left in the WAL; where even that needs to
    // write (a WAL file to create in a read-only folder), the file as it stands.
    for (const bool immutable : {false, true}) {
        const std::string uri = "file:" + UriPath(file_) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        int rc = sqlite3_open_v2(uri.c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                 nullptr);
        bool hasTable = false;
        if (rc == SQLITE_OK) {
            Harden(db_);
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            rc = Query(db_, "PRAGMA locking_mode=EXCLUSIVE");
        }
        if (rc == SQLITE_OK) rc = Check(why, hasTable);
        if (rc == SQLITE_OK && hasTable) rc = Load();
        if (rc != SQLITE_OK && why.empty()) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();  // the values are in memory now; the file stays as it is
        if (rc == SQLITE_OK) return static_cast<int>(cache_.Size());
        cache_.EraseAll();
    }
    return -1;
}

bool SqliteSettingsStore::JournalHoldsData() const {
    for (const char* journal : kJournals)
        if (FileSize(file_.string() + journal).value_or(0) > 0) return true;
    return false;
}

bool SqliteSettingsStore::SetAside(fs::path& aside, std::string& why) {
    const fs::path base = AsideName(file_);
    std::error_code ec;
    // A journal alone (its database file missing) is set aside under the name the pair would have.
    const bool hasFile = FileSize(file_).has_value();
    if (hasFile) {
        fs::rename(file_, base, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
    }
    aside = hasFile ? base : fs::path();
    for (const char* journal : kJournals) {
        const fs::path from = file_.string() + journal;
        const auto size = FileSize(from);
        if (size == 0) fs::remove(from, ec);  // holds nothing (and may be one the failed open just made)
        if (!size || *size == 0) continue;
        const fs::path to = base.string() + journal;
        fs::rename(from, to, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        if (aside.empty()) aside = to;
    }
    return true;
}

void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&put_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::Write(const std::string& key, const SettingValue& value) {
    if (!cache_.Put(key, value) || !db_) return;
    if (batchDepth_ > 0) batched_.push_back(key);
    Put(key, value);
}

void SqliteSettingsStore::Put(const std::string& key, const SettingValue& value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(put_, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(put_, 2, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(put_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    Run(put_);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    if (!cache_.Erase(key) || !db_) return;
    if (batchDepth_ > 0) batched_.push_back(key);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(erase_);
}

void SqliteSettingsStore::DeleteAll() {
    if (!cache_.EraseAll() || !db_) return;
    if (batchDepth_ > 0) {
        batchWiped_ = true;
        batched_.clear();  // a rewrite wipes the file first, then writes what came after
    }
    Run(eraseAll_);
}

void SqliteSettingsStore::BeginBatch() {
    if (batchDepth_++ > 0 || !db_) return;
    batched_.clear();
    batchWiped_ = false;
    inTransaction_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteSettingsStore::CommitBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (inTransaction_) {
        inTransaction_ = false;
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            LogLine("settings store '" + file_.string() + "': a batch of changes could not be committed (" +
                    sqlite3_errmsg(db_) + "); writing them one by one");
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            Rewrite();
        }
    }
    batched_.clear();
    batchWiped_ = false;
}

void SqliteSettingsStore::Rewrite() {
    if (batchWiped_) Run(eraseAll_);
    std::vector<std::string> keys = batched_;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const std::string& key : keys) {
        if (const SettingValue* value = cache_.Find(key)) {
            Put(key, *value);
            continue;
        }
        sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Run(erase_);
    }
}

void SqliteSettingsStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && !failing_) {
        LogLine("settings store '" + file_.string() + "': a write failed (" + sqlite3_errmsg(db_) +
                "); the change is kept in memory only");
    }
    failing_ = rc != SQLITE_DONE;
    sqlite3_reset(statement);
    // Some failures (a full disk, an I/O error) make SQLite roll the open batch back: what it held
    // is written again at once, each change on its own, and the rest of the batch writes through.
    if (inTransaction_ && sqlite3_get_autocommit(db_)) {
        inTransaction_ = false;
        Rewrite();
    }
}

}  // namespace platform
