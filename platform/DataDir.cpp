/*
 * Picks the player's data folder from the option or the environment and creates it, reporting a
 * folder it cannot find or create as text in `error`, so that is what a caller must test before
 * using `path`.
 */
#include "platform/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path DataDir::Choose(std::string_view override, const char* xdgDataHome, const char* home) {
    if (!override.empty()) return fs::path(override);
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "quorvane";
    if (home && *home) return fs::path(home) / ".local" / "share" / "quorvane";
    return {};
}

DataDir DataDir::Open(std::string_view override) {
    DataDir dir{Choose(override, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), {}};
    if (dir.path.empty()) {
        dir.error =
            "no folder for the player's data: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR";
        return dir;
    }
    std::error_code ec;
    fs::create_directories(dir.path, ec);
    // Also turns a path that exists as a plain file into an error. `path` stays set even then, so
    // a non-empty `path` alone proves nothing.
    if (!ec && !fs::is_directory(dir.path, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        dir.error = "cannot create the data folder '" + dir.path.string() + "': " + ec.message() +
                    "; pass --data-dir DIR to use another folder";
    }
    return dir;
}

}  // namespace platform
