/*
 * Puts a counting and fault-making layer between SQLite and its usual file layer. Install
 * registers the layer as SQLite's default; from then on Open gives each file SQLite opens a method
 * table of ours, and nearly every call in it passes straight through to the inner layer. Write and
 * Sync differ: they count the call, then compare the count with the plan and may kill the process
 * or, for a write, report a full disk. The plan and both counters are shared by all files of the
 * process, so Install has to run before the database under test is opened.
 */
#include "platform/StoreFaults.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

StoreFaults::Plan plan;
// Atomic, so that each call gets a number of its own and exactly one write can be the Nth, even
// with several threads.
std::atomic<int64_t> writes{0}, syncs{0};
// Null until the first Install, which also uses it to tell whether the layer is already
// registered.
sqlite3_vfs* inner = nullptr;  // the file layer below ours

// Our file: the inner layer's file follows it in the same block.
struct FaultFile {
    // Must stay the first member: SQLite hands back a pointer to it, and Of casts that pointer to
    // the whole FaultFile.
    sqlite3_file base;
    const sqlite3_io_methods* innerMethods;
    sqlite3_file* Inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* Of(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* In(sqlite3_file* f) { return Of(f)->Inner(); }
const sqlite3_io_methods& Methods(sqlite3_file* f) { return *Of(f)->innerMethods; }

// SIGKILL cannot be caught, so no destructor, exit handler or SQLite cleanup runs and the files
// stay as they were at that moment. The counts are not printed either.
[[noreturn]] void Die() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached
}

// The number is taken before any check, so failed writes count too. With fullFrom 3 and fullTo 5,
// writes 3, 4 and 5 return SQLITE_FULL without reaching the inner layer, and write 6 goes through.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    const int64_t n = ++writes;
    if (plan.killAtWrite == n) Die();
    if (plan.fullFrom != 0 && n >= plan.fullFrom && n <= plan.fullTo) return SQLITE_FULL;
    // Looked up afresh at each write, so a test can fill and free the "disk" by creating and
    // removing the path while the store runs.
    if (!plan.fullWhile.empty() && ::access(plan.fullWhile.c_str(), F_OK) == 0) return SQLITE_FULL;
    return Methods(f).xWrite(In(f), data, amount, offset);
}

int Sync(sqlite3_file* f, int flags) {
    // The count is at least 1 here, so a plan value of 0 never matches.
    if (plan.killAtSync == ++syncs) Die();
    return Methods(f).xSync(In(f), flags);
}

int Close(sqlite3_file* f) { return Methods(f).xClose(In(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Methods(f).xRead(In(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Methods(f).xTruncate(In(f), size); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(In(f), size); }
int Lock(sqlite3_file* f, int level) { return Methods(f).xLock(In(f), level); }
int Unlock(sqlite3_file* f, int level) { return Methods(f).xUnlock(In(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(In(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Methods(f).xFileControl(In(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Methods(f).xSectorSize(In(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(In(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Methods(f).xShmMap(In(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Methods(f).xShmLock(In(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Methods(f).xShmBarrier(In(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Methods(f).xShmUnmap(In(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Methods(f).xFetch(In(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Methods(f).xUnfetch(In(f), offset, page); }

// Version 3 wraps every method; a file whose own methods are older says so through iVersion and
// SQLite never calls the ones it lacks, so those tables are copies with the version lowered.
const sqlite3_io_methods METHODS[] = {
    {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr},
    {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch},
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    FaultFile* file = Of(f);
    file->base.pMethods = nullptr;
    const int rc = inner->xOpen(inner, name, file->Inner(), flags, outFlags);
    // Judged by the inner methods, not by rc: SQLite calls xClose whenever pMethods is set, even
    // after a failed open. Ours must therefore be set exactly when the inner one is, or the inner
    // file would never be closed.
    const sqlite3_io_methods* methods = file->Inner()->pMethods;
    if (!methods) return rc;  // nothing opened: SQLite closes nothing
    file->innerMethods = methods;
    // Clamped to 1..3 because it picks the table: an inner version of 2 gives METHODS[1], and a
    // version above 3 gives METHODS[2].
    const int version = methods->iVersion < 1 ? 1 : methods->iVersion > 3 ? 3
                                                                          : methods->iVersion;
    file->base.pMethods = &METHODS[version - 1];
    return rc;
}

// Here and below, the inner layer is passed its own sqlite3_vfs, not ours, since its methods may
// rely on the data kept in it.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return inner->xDelete(inner, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return inner->xAccess(inner, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return inner->xFullPathname(inner, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return inner->xDlOpen(inner, name); }
void DlError(sqlite3_vfs*, int size, char* out) { inner->xDlError(inner, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return inner->xDlSym(inner, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { inner->xDlClose(inner, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return inner->xRandomness(inner, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return inner->xSleep(inner, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return inner->xCurrentTime(inner, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return inner->xGetLastError(inner, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return inner->xCurrentTimeInt64(inner, out); }

// Static, because SQLite keeps the pointer after registration.
sqlite3_vfs vfs;

void PrintCounts() {
    std::fprintf(stderr, "store faults: %lld writes, %lld syncs\n", static_cast<long long>(writes.load()),
                 static_cast<long long>(syncs.load()));
}

// The whole text must be one number above 0: "", "12x" and "0" are refused, the last because 0
// means "off" in a plan. `out` may have been changed even when this returns false.
bool Number(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && stop == end && out > 0;
}

}  // namespace

bool StoreFaults::Parse(const std::string& text, Plan& out) {
    out = Plan{};
    if (text == "count") return true;
    // Split at the first colon only, so a full-while path may hold colons itself.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon), value = text.substr(colon + 1);
    if (kind == "kill-at-sync") return Number(value, out.killAtSync);
    if (kind == "kill-at-write") return Number(value, out.killAtWrite);
    if (kind == "full-while") {
        out.fullWhile = value;
        return !value.empty();
    }
    if (kind != "full-at-write") return false;
    // "5-9" gives 5 to 9 and "5" gives 5 to 5, as substr with npos takes the whole value. "5-" and
    // "9-5" are refused.
    const size_t dash = value.find('-');
    if (!Number(value.substr(0, dash), out.fullFrom)) return false;
    out.fullTo = out.fullFrom;
    if (dash != std::string::npos && !Number(value.substr(dash + 1), out.fullTo)) return false;
    return out.fullTo >= out.fullFrom;
}

bool StoreFaults::InstallFromEnvironment(std::string& why) {
    const char* text = std::getenv("QV_STORE_FAULTS");
    if (!text || !*text) return true;
    Plan parsed;
    if (!Parse(text, parsed)) {
        why = std::string("QV_STORE_FAULTS='") + text +
              "' is not kill-at-sync:N, kill-at-write:N, full-at-write:N[-M], full-while:PATH or count";
        return false;
    }
    Install(parsed);
    // Registered only here, so a test calling Install directly gets no printed line and reads
    // Writes and Syncs instead.
    std::atexit(PrintCounts);
    return true;
}

void StoreFaults::Install(const Plan& next) {
    // Done once: a second lookup of the default would find our own layer, and inner would then
    // call itself without end.
    if (!inner) {
        sqlite3_initialize();
        inner = sqlite3_vfs_find(nullptr);
        vfs = sqlite3_vfs{};
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, and Inner() relies on the inner part
        // following ours: a 16-byte FaultFile and an inner size of 120 make 136.
        vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + inner->szOsFile;
        vfs.mxPathname = inner->mxPathname;
        vfs.zName = "quorvane-faults";
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 1);
    }
    // Reached on every call, so files already open through this layer follow the new plan too,
    // with N counted from here.
    plan = next;
    writes = 0;
    syncs = 0;
}

int64_t StoreFaults::Writes() { return writes; }
int64_t StoreFaults::Syncs() { return syncs; }

}  // namespace platform
