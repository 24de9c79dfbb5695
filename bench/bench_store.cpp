// Benchmarks of the settings store: its write-through set against a bare SQLite write on the same
// disk with the same pragmas (the goal: within 1.3 times), the set that changes nothing, and gets.
// The files go to a fresh folder under $TMPDIR (or /tmp); run it where the player's data would be.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "platform/SqliteSettingsStore.h"
#include "tests/common/TempFolder.h"

namespace {

// The write a caller of SQLite would do by hand: one prepared autocommit INSERT OR REPLACE with
// bound parameters into a table of the store's layout.
class BareSqlite {
public:
    BareSqlite(const std::filesystem::path& file, bool exclusiveLocking) {
        sqlite3_open(file.c_str(), &db_);
        if (exclusiveLocking) sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &put_, nullptr);
    }
    ~BareSqlite() {
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }
    bool Set(const std::string& key, int value) {
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(put_, 2, value);
        const bool done = sqlite3_step(put_) == SQLITE_DONE;
        sqlite3_reset(put_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

const std::string KEY = "coins";

void BM_StoreSet(benchmark::State& state) {
    TempFolder dir;
    platform::SqliteSettingsStore store(dir / "store.db");
    if (!store.Persistent()) return state.SkipWithError("the store runs on memory only");
    int32_t value = 0;
    for (auto _ : state) store.SetInt(KEY, value ^= 1);  // a new value each time: every set writes
}
BENCHMARK(BM_StoreSet)->Unit(benchmark::kMicrosecond);

void BM_BareSqliteSet(benchmark::State& state) {
    TempFolder dir;
    BareSqlite bare(dir / "bare.db", state.range(0) != 0);
    int value = 0;
    for (auto _ : state) {
        if (!bare.Set(KEY, value ^= 1)) return state.SkipWithError("the bare write failed");
    }
}
BENCHMARK(BM_BareSqliteSet)->ArgName("exclusive_locking")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Both writes in turn, so that the disk's drift over the run weighs on them alike; the counters
// are the mean time of each and their ratio.
void BM_StoreVsBareSqlite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TempFolder dir;
    platform::SqliteSettingsStore store(dir / "store.db");
    BareSqlite bare(dir / "bare.db", true);
    if (!store.Persistent()) return state.SkipWithError("the store runs on memory only");
    Clock::duration storeTime{}, bareTime{};
    int32_t value = 0;
    for (auto _ : state) {
        value ^= 1;
        const auto t0 = Clock::now();
        store.SetInt(KEY, value);
        const auto t1 = Clock::now();
        bare.Set(KEY, value);
        bareTime += Clock::now() - t1;
        storeTime += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    const double storeUs = std::chrono::duration<double, std::micro>(storeTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["store_us"] = storeUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = storeUs / bareUs;
}
BENCHMARK(BM_StoreVsBareSqlite)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_StoreSetUnchanged(benchmark::State& state) {
    TempFolder dir;
    platform::SqliteSettingsStore store(dir / "store.db");
    store.SetInt(KEY, 7);
    for (auto _ : state) store.SetInt(KEY, 7);
}
BENCHMARK(BM_StoreSetUnchanged);

// Gets from the in-memory copy of a store holding a few hundred keys, as the game's would.
void FillStore(platform::SettingsStore& store) {
    for (int i = 0; i < 300; ++i)
        store.SetString("challenge_progress_" + std::to_string(i), std::to_string(i));
    store.SetInt(KEY, 1234);
    store.SetString("wheel_lastTime", "637134336000000000");
}

void BM_StoreGetInt(benchmark::State& state) {
    TempFolder dir;
    platform::SqliteSettingsStore store(dir / "store.db");
    FillStore(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(KEY, 0));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
    TempFolder dir;
    platform::SqliteSettingsStore store(dir / "store.db");
    FillStore(store);
    const std::string key = "wheel_lastTime", def = "0";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString(key, def));
}
BENCHMARK(BM_StoreGetString);

}  // namespace

BENCHMARK_MAIN();
