// Disk faults on demand for the player's store, the way the store meets them for real: the
// process killed at its Nth sync or Nth write, or writes failing with "disk full". It wraps
// SQLite's own file layer (a VFS made the default), so SQLite and the store run unchanged above
// it. Off unless a test asks for it, through the environment of a real run or from its own code.
//
//   QV_STORE_FAULTS=kill-at-sync:N      SIGKILL at the Nth sync (counted from 1), before it runs
//   QV_STORE_FAULTS=kill-at-write:N     SIGKILL at the Nth write, before it runs
//   QV_STORE_FAULTS=full-at-write:N[-M] writes N to M (default N alone) fail: the disk is full
//   QV_STORE_FAULTS=full-while:PATH     every write fails while something is at PATH
//   QV_STORE_FAULTS=count               fault nothing
// With any of these, the writes and syncs done are printed on standard error at exit as
// "store faults: W writes, S syncs".
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class StoreFaults {
public:
    struct Plan {
        int64_t killAtSync = 0;   // 0: never
        int64_t killAtWrite = 0;  // 0: never
        int64_t fullFrom = 0;     // writes fullFrom..fullTo fail with SQLITE_FULL; 0: none
        int64_t fullTo = 0;
        std::string fullWhile;  // writes fail while this path exists; empty: never
    };

    // Reads QV_STORE_FAULTS and installs its plan; nothing when it is unset. False, with `why`,
    // when it cannot be read.
    static bool InstallFromEnvironment(std::string& why);
    // Parses a plan in the variable's form; false when it is not one.
    static bool Parse(const std::string& text, Plan& plan);
    // Makes the faulting file layer SQLite's default (once) and sets what it does from here on,
    // counts starting again from 0. Files opened before keep the layer they were opened with.
    static void Install(const Plan& plan);
    static int64_t Writes();
    static int64_t Syncs();
};

}  // namespace platform
