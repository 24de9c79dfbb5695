// The player's data folder: where the settings store, settings file and analytics file live.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct DataDir {
    std::filesystem::path path;  // the folder, ready to use when `error` is empty
    std::string error;           // why there is no folder, as a line for the player

    // The folder to use: `override` (the --data-dir option) when given, else $XDG_DATA_HOME/quorvane
    // (an absolute XDG_DATA_HOME only, as the XDG rules ask), else $HOME/.local/share/quorvane; empty
    // when there is none of them. Null or empty variables count as unset.
    static std::filesystem::path Choose(std::string_view override, const char* xdgDataHome, const char* home);

    // Chooses from the environment and creates the folder with its parents if missing.
    static DataDir Open(std::string_view override = {});
};

}  // namespace platform
