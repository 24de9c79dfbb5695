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

#include <stdlib.h>
#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// `value` has no declared type on purpose: SQLite then keeps each value in the storage class it
// was bound with (INTEGER, REAL, TEXT), and that class is the setting's type. The text is compared
// with the one SQLite keeps in sqlite_schema to recognise our own files.
constexpr const char* CREATE_TABLE =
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

// What is at the path itself, a symbolic link not followed; nullopt when nothing is.
std::optional<struct stat> Entry(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return std::nullopt;
    return st;
}

// The size of the regular file at the path; nullopt for anything else, a link included.
std::optional<std::uintmax_t> FileSize(const fs::path& file) {
    const auto entry = Entry(file);
    if (!entry || !S_ISREG(entry->st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(entry->st_size);
}

bool IsLink(const fs::path& file) {
    const auto entry = Entry(file);
    return entry && S_ISLNK(entry->st_mode);
}

// A few words for the player on why progress cannot be saved.
std::string ProblemFor(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return "disk full";
        case SQLITE_READONLY: return "folder read-only";
        case SQLITE_CANTOPEN: return "folder gone";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "data in use by another game";
        default: return "disk error";
    }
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
constexpr const char* JOURNALS[] = {"-wal", "-shm", "-journal"};

// A symbolic link at the file's path or a journal's: SQLite would write wherever it points.
bool LinkAt(const fs::path& file, std::string& why) {
    for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
        const auto entry = Entry(file.string() + suffix);
        if (!entry || !S_ISLNK(entry->st_mode)) continue;
        why = suffix.empty() ? "it is a symbolic link, never followed"
                             : "its " + suffix.substr(1) + " journal is a symbolic link, never followed";
        return true;
    }
    return false;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : file_(std::move(file)) {
    const std::string name = "settings store '" + file_.string() + "'";
    std::string why;
    OpenResult result = Open(why);
    if (result == OpenResult::Ok) return;
    if (result == OpenResult::Unavailable) {
        // A file we may read but not write still holds the player's diamonds: play on from them.
        std::string readWhy;
        bool older = false;
        if (const int values = LoadReadOnly(readWhy, older); values >= 0) {
            LogLine(name + " cannot be written (" + why + "); read its " + std::to_string(values) + " value(s)" +
                    (older ? " as they were before its last changes, which its journal holds but cannot be read here" : "") +
                    ", but changes made in this run cannot be saved");
            problem_ = ProblemFor(openRc_ ? openRc_ : SQLITE_READONLY);
            return;
        }
        LogLine(name + " cannot be opened (" + why + "); running on memory only, nothing will be kept");
        problem_ = ProblemFor(openRc_ ? openRc_ : SQLITE_CANTOPEN);
        return;
    }
    const std::string damage = why;
    fs::path aside;
    if (!SetAside(aside, why)) {
        LogLine(name + " is not a readable database (" + damage + ") and cannot be renamed aside (" + why +
                "); running on memory only, nothing will be kept");
        problem_ = ProblemFor(SQLITE_CANTOPEN);
        return;
    }
    if (Open(why) != OpenResult::Ok) {
        LogLine(name + " was not a readable database (" + damage + "); kept it as '" + aside.string() +
                "', but a new one cannot be opened (" + why +
                "); running on memory only, nothing will be kept");
        problem_ = ProblemFor(openRc_ ? openRc_ : SQLITE_CANTOPEN);
        return;
    }
    LogLine(name + " was not a readable database (" + damage + "); kept it as '" + aside.string() +
            "' and started a new one");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (depth_ > 0) {
        depth_ = 1;
        CommitTransaction();
    }
    Close();
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(std::string& why) {
    auto fail = [&](int rc, std::string reason = {}) {
        openRc_ = rc;
        why =
            reason.empty() ? std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) : std::move(reason);
        Close();
        cache_.EraseAll();  // whatever was loaded before the damage showed
        return IsDamage(rc) ? OpenResult::NotADatabase : OpenResult::Unavailable;
    };
    openRc_ = 0;
    if (LinkAt(file_, why)) return OpenResult::NotADatabase;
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
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
        nullptr);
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

    // A new file (no table in it yet) holds nothing to lose: it is made ready without waiting for
    // the disk (two flushes, a couple of milliseconds of a first start), and the first commit's
    // flush, of the whole journal, covers it. Lost before that, it is a new file again.
    if (!hasTable && (rc = Query(db_, "PRAGMA synchronous=OFF")) != SQLITE_OK) return fail(rc);
    std::string mode;
    if ((rc = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); })) !=
        SQLITE_OK) {
        return fail(rc);
    }
    if (!hasTable && (rc = Query(db_, CREATE_TABLE)) != SQLITE_OK) return fail(rc);
    if ((rc = Query(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);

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
    const auto entry = Entry(file_);
    device_ = entry ? entry->st_dev : 0;
    inode_ = entry ? entry->st_ino : 0;
    const auto wal = Entry(file_.string() + "-wal");  // made by the first read, in Load
    walDevice_ = wal ? wal->st_dev : 0;
    walInode_ = wal ? wal->st_ino : 0;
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
    if (table && *table != CREATE_TABLE) {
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

int SqliteSettingsStore::LoadReadOnly(std::string& why, bool& older) {
    older = false;
    if (!FileSize(file_)) return -1;
    // Changes committed but not yet checkpointed sit in the WAL, which SQLite reads only where it
    // may write beside the file. A copy of the pair, made where we may write, replays them.
    const bool walHolds = FileSize(file_.string() + "-wal").value_or(0) > 0;
    if (walHolds) {
        if (const int values = LoadCopy(why); values >= 0) return values;
    }
    // Plain read-only, which still sees a WAL it can use; where even that needs to write (a WAL
    // index to make in a read-only folder), the file as it stands, without its WAL.
    for (const bool immutable : {false, true}) {
        const std::string uri = "file:" + UriPath(file_) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        if (const int values = LoadFrom(uri, SQLITE_OPEN_READONLY, why); values >= 0) {
            older = immutable && walHolds;
            return values;
        }
    }
    return -1;
}

int SqliteSettingsStore::LoadCopy(std::string& why) {
    std::string pattern = (fs::temp_directory_path() / "quorvane-read-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return -1;
    const fs::path scratch = pattern, copy = scratch / "player.db";
    std::error_code ec;
    fs::copy_file(file_, copy, ec);
    if (!ec) fs::copy_file(file_.string() + "-wal", copy.string() + "-wal", ec);
    // The copies keep the originals' modes: a read-only file would make a read-only copy.
    for (const fs::path& made : {copy, fs::path(copy.string() + "-wal")})
        if (!ec) fs::permissions(made, fs::perms::owner_read | fs::perms::owner_write, ec);
    const int values = ec ? -1 : LoadFrom("file:" + UriPath(copy), SQLITE_OPEN_READWRITE, why);
    fs::remove_all(scratch, ec);
    return values;
}

int SqliteSettingsStore::LoadFrom(const std::string& uri, int flags, std::string& why) {
    int rc = sqlite3_open_v2(uri.c_str(), &db_,
                             flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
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
    return -1;
}

bool SqliteSettingsStore::JournalHoldsData() const {
    for (const char* journal : JOURNALS)
        if (FileSize(file_.string() + journal).value_or(0) > 0 || IsLink(file_.string() + journal)) return true;
    return false;
}

bool SqliteSettingsStore::SetAside(fs::path& aside, std::string& why) {
    const fs::path base = AsideName(file_);
    std::error_code ec;
    // A journal alone (its database file missing) is set aside under the name the pair would have.
    const bool hasFile = Entry(file_).has_value();
    if (hasFile) {
        fs::rename(file_, base, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
    }
    aside = hasFile ? base : fs::path();
    for (const char* journal : JOURNALS) {
        const fs::path from = file_.string() + journal;
        const auto size = FileSize(from);
        if (size == 0) fs::remove(from, ec);  // holds nothing (and may be one the failed open just made)
        if (!IsLink(from) && size.value_or(0) == 0) continue;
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

void SqliteSettingsStore::Write(const std::string& key, const SettingValue& value) {
    if (!cache_.Put(key, value)) return;
    Transaction unit(this);
    if (!Writing()) return;
    Bind(key, value);
    Run(put_);
}

void SqliteSettingsStore::Bind(const std::string& key, const SettingValue& value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(put_, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(put_, 2, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(put_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    if (!cache_.Erase(key)) return;
    Transaction unit(this);
    if (!Writing()) return;
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(erase_);
}

void SqliteSettingsStore::DeleteAll() {
    if (!cache_.EraseAll()) return;
    Transaction unit(this);
    if (Writing()) Run(eraseAll_);
}

void SqliteSettingsStore::BeginTransaction() {
    if (depth_++ > 0) return;
    broken_ = false;
    if (!db_ || behind_) return;  // nothing to write to, or the commit writes everything anyway
    open_ = Exec("BEGIN IMMEDIATE");
}

void SqliteSettingsStore::CommitTransaction() {
    if (depth_ == 0 || --depth_ > 0) return;
    Finish();
}

void SqliteSettingsStore::Finish() {
    if (FileGone()) Remake();
    if (!db_) return;
    if (open_ && !broken_ && !behind_) {
        open_ = false;
        if (Exec("COMMIT")) return;
    }
    // The unit never reached the file: it stays in memory, and the whole state is written again
    // as one transaction, now and at every commit after, until the file holds it.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    open_ = false;
    behind_ = true;
    SaveAll();
}

void SqliteSettingsStore::SaveAll() {
    broken_ = false;
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok) Run(eraseAll_);
    for (const auto& [key, value] : cache_.Values()) {
        if (broken_) break;
        Bind(key, value);
        Run(put_);
    }
    ok = ok && !broken_ && Exec("COMMIT");
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        broken_ = false;
        return;
    }
    behind_ = false;
    if (problem_.empty()) return;
    problem_.clear();
    LogLine("settings store '" + file_.string() + "': progress is saved again, the file is up to date");
}

void SqliteSettingsStore::Fail(int rc) {
    broken_ = true;
    if (!problem_.empty()) return;  // told already: quiet until the file is up to date again
    problem_ = ProblemFor(rc);
    LogLine("settings store '" + file_.string() + "': a change could not be saved (" + sqlite3_errmsg(db_) +
            "); the game keeps it and saves everything at the next commit that can");
}

bool SqliteSettingsStore::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Fail(rc);
    return false;
}

void SqliteSettingsStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) Fail(rc);
}

bool SqliteSettingsStore::FileGone() const {
    if (!db_ && !lost_) return false;
    const auto entry = Entry(file_);
    return !entry || static_cast<unsigned long long>(entry->st_dev) != device_ ||
           static_cast<unsigned long long>(entry->st_ino) != inode_ || lost_;
}

void SqliteSettingsStore::Remake() {
    const std::string name = "settings store '" + file_.string() + "'";
    if (!lost_) {
        LogLine(name + ": the data file was deleted or replaced while the game ran; making it again from the game's memory");
    }
    // Closing would checkpoint and delete the WAL by its path, where another file's may lie now.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();  // the open transaction dies with the old file
    open_ = false;
    broken_ = false;
    std::error_code ec;
    // Our own WAL left at its path belongs to the lost file and would be replayed into the one
    // there now; what it holds is in memory.
    const fs::path wal = file_.string() + "-wal";
    if (const auto entry = Entry(wal); entry && static_cast<unsigned long long>(entry->st_dev) == walDevice_ &&
                                       static_cast<unsigned long long>(entry->st_ino) == walInode_) {
        fs::remove(wal, ec);
    }
    fs::create_directories(file_.parent_path(), ec);
    std::string why;
    fs::path aside;
    if ((Entry(file_) || JournalHoldsData()) && !SetAside(aside, why)) aside.clear();
    if (!aside.empty()) LogLine(name + ": kept what now lay at its place as '" + aside.string() + "'");
    MemorySettingsStore kept = cache_;  // opening loads (or, failing, clears) the cache
    const OpenResult result = Open(why);
    cache_ = std::move(kept);
    behind_ = true;
    if (result == OpenResult::Ok) {
        lost_ = false;
        return;
    }
    if (!lost_) LogLine(name + ": cannot be made again (" + why + "); the game tries again at each change");
    lost_ = true;
    problem_ = ProblemFor(SQLITE_CANTOPEN);
}

void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&put_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace platform
