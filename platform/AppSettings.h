// The game's few settings, none of them secret: built-in defaults, then the settings file, then
// the command line's --set overrides.
//
// The file holds `key = value` lines; blank lines and lines whose first non-blank character is
// `#` are skipped. A `#` later on a line belongs to the value (addresses may carry one).
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AppSettings {
    std::string timeServer = "https://www.google.com";                                          // time_server
    std::string storeLink = "https://play.google.com/store/apps/details?id=com.quorvane.game";  // store_link
    std::string adGameId = "quorvane-desktop";                                                  // ad_game_id
    std::string remoteConfigUrl;                                                                // remote_config_url; empty: no remote configuration, defaults
    // reduced_motion = 1: no screen shake, squash or flashes; 0: all of them. Unset, the player's
    // own switch in the settings panel decides; set, it wins over that switch.
    std::optional<bool> reducedMotion;

    // Sets the setting whose file key is `key`; false for an unknown key or a value it cannot
    // take (Problem says which).
    bool Set(std::string_view key, std::string_view value);
    // Why `key = value` cannot be set; empty when it can.
    static std::string Problem(std::string_view key, std::string_view value);

    // The settings file holds a handful of short lines; beyond this much it is not ours.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    // Lines logged for a file's bad lines; the rest are counted in one more ("and N more").
    static constexpr int MAX_COMPLAINTS = 5;

    // Reads a settings file over the current values. A missing file changes nothing; an unreadable
    // file (also a FIFO, a device or a folder, never waited on), a malformed line or an unknown key
    // is logged as one line ("file:line: ...", keys and values quoted and cut short) and skipped,
    // the first MAX_COMPLAINTS of them. At most MAX_FILE_BYTES are read.
    void LoadFile(const std::filesystem::path& file);
    // The same for text already read; `origin` names it in the log lines.
    void LoadText(std::string_view text, std::string_view origin);

    // Applies one --set argument, "key=value"; returns why it cannot (empty when applied), without
    // repeating the argument, which the caller quotes.
    std::string ApplyOverride(std::string_view assignment);
};

}  // namespace platform
