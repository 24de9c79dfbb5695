// Opening the player's own files without trusting what lies at their path: a FIFO would block the
// start for ever, a link to /dev/zero or a file of hundreds of megabytes would be read until memory
// runs out. Only regular files are opened, never blocking on the open, and reads are capped.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

struct RegularFile {
    struct Text {
        bool found = false;      // something is at the path
        std::string text;        // what was read, at most the cap
        bool truncated = false;  // the file holds more than the cap
        std::string error;       // why it cannot be read; empty when `text` is the file's
    };

    // Reads at most `maxBytes` of the regular file at `file`. Nothing at the path is not an error.
    static Text Read(const std::filesystem::path& file, size_t maxBytes);

    // Opens (creating with mode 0644) the regular file at `file` for appending; -1 with `why` set
    // when something other than a regular file is there or it cannot be opened.
    static int OpenForAppend(const std::filesystem::path& file, std::string& why);

    // Whether `file` names something other than a regular file (a folder, a FIFO, a device),
    // following links; false when nothing is there. `what` says what it is.
    static bool IsSomethingElse(const std::filesystem::path& file, std::string& what);
};

}  // namespace platform
