#include "platform/AppSettings.h"

#include <optional>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

// Returns a view into the same text, so it lives only as long as that text. For "  a b " the first
// kept index is 2 and the last 4, giving length 3; blank-only input gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits "key = value" around its first '='; returns why it cannot (empty when split).
std::string Split(std::string_view line, std::string_view& key, std::string_view& value) {
    // Only the first '=' splits, so a value may hold more of them: "a=b=c" gives key "a" and value
    // "b=c".
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return "expected key = value";
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return key.empty() ? "missing key before '='" : "";
}

// A switch: 1, true, yes or on; 0, false, no or off.
std::optional<bool> Switch(std::string_view value) {
    for (const char* on : {"1", "true", "yes", "on"})
        if (value == on) return true;
    for (const char* off : {"0", "false", "no", "off"})
        if (value == off) return false;
    return std::nullopt;
}

// A key or value from the file, quoted for a log line and cut short: a file may hold anything,
// a 60 KB key included, and the line must stay one line.
std::string Quoted(std::string_view text) {
    constexpr size_t SHOWN = 40;
    if (text.size() <= SHOWN) return "'" + std::string(text) + "'";
    size_t cut = SHOWN;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    return "'" + std::string(text.substr(0, cut)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string AppSettings::Problem(std::string_view key, std::string_view value) {
    if (key == "reduced_motion")
        return Switch(value) ? "" : "reduced_motion must be 0 or 1, not " + Quoted(value);
    return AppSettings().Set(key, value) ? "" : "unknown setting " + Quoted(key);
}

bool AppSettings::Set(std::string_view key, std::string_view value) {
    if (key == "reduced_motion") {
        const std::optional<bool> on = Switch(value);
        if (on) reducedMotion = *on;
        return on.has_value();
    }
    // Text settings take any value, even an empty one; only the key can be refused.
    std::string* field = key == "time_server"         ? &timeServer
                         : key == "store_link"        ? &storeLink
                         : key == "ad_game_id"        ? &adGameId
                         : key == "remote_config_url" ? &remoteConfigUrl
                                                      : nullptr;
    if (field) *field = value;
    return field != nullptr;
}

void AppSettings::LoadFile(const std::filesystem::path& file) {
    RegularFile::Text read = RegularFile::Read(file, MAX_FILE_BYTES);
    if (!read.found) return;
    if (!read.error.empty()) {
        LogLine("settings file '" + file.string() + "' cannot be read (" + read.error + "); using the defaults");
        return;
    }
    if (read.truncated) {
        // A line cut by the cap would set a wrong value: the text ends at the last whole line.
        const auto lastNewline = read.text.rfind('\n');
        read.text.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
        LogLine("settings file '" + file.string() + "' is larger than " + std::to_string(MAX_FILE_BYTES / 1024) +
                " KiB; only its first lines are read");
    }
    LoadText(read.text, file.string());
}

void AppSettings::LoadText(std::string_view text, std::string_view origin) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
    int number = 0;
    int skipped = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string_view key, value;
        std::string problem = Split(line, key, value);
        if (problem.empty() && !Set(key, value)) problem = Problem(key, value);
        if (problem.empty()) continue;
        // A few lines say what is wrong; thousands would bury everything else on the terminal.
        if (++skipped <= MAX_COMPLAINTS)
            LogLine(std::string(origin) + ":" + std::to_string(number) + ": " + problem + "; line skipped");
    }
    if (skipped > MAX_COMPLAINTS)
        LogLine(std::string(origin) + ": and " + std::to_string(skipped - MAX_COMPLAINTS) + " more line(s) skipped");
}

std::string AppSettings::ApplyOverride(std::string_view assignment) {
    std::string_view key, value;
    if (std::string problem = Split(assignment, key, value); !problem.empty()) return problem;
    if (!Set(key, value)) return Problem(key, value);
    return "";
}

}  // namespace platform
