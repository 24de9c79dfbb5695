#include "art/AssetStore.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "art/AssetFile.h"

namespace art {

namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    std::optional<std::string> dir;  // unset: not looked for yet
};

State& TheState() {
    static State state;
    return state;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string Find() {
    // Taken without checking that the folder exists; set but empty counts as unset.
    if (const char* env = std::getenv("QV_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A binary at /opt/game/bin/app leads to /opt/game/share/quorvane/assets.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "quorvane" / "assets";
        if (IsDir(installed)) return installed.string();
        if (IsDir(exe.parent_path() / "assets")) return (exe.parent_path() / "assets").string();
    }
#ifdef QV_BUILD_ASSET_DIR
    if (IsDir(QV_BUILD_ASSET_DIR)) return QV_BUILD_ASSET_DIR;
#endif
    return {};
}

// Letters, digits, '_', '-' and '.' stand for themselves (a leading '.' does not); everything
// else, '/' included, becomes %XX, so any asset name is one plain file name.
std::string FileName(std::string_view name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // '%' is escaped too, so two names never share a file: "ui/a b" becomes "ui%2Fa%20b.qva".
        const bool plain = std::isalnum(c) || c == '_' || c == '-' || (c == '.' && i > 0);
        if (plain) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + ".qva";
}

}  // namespace

std::string AssetStore::Directory() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // An empty result is stored as well, so a failed search is not repeated.
    if (!s.dir) s.dir = Find();
    return *s.dir;
}

void AssetStore::SetDirectory(std::string dir) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.dir = std::move(dir);
}

void AssetStore::ReadAhead() {
    // Each kind's sub-folder (sprites, sounds), looked for on the reading thread: finding the
    // folder in use takes a few looks at the disk.
    AssetFile::ReadAhead([] {
        std::vector<std::string> folders;
        const std::string dir = Directory();
        if (dir.empty()) return folders;
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) folders.push_back(it->path().string());
        return folders;
    });
}

std::string AssetStore::PathFor(std::string_view folder, std::string_view name) {
    const std::string dir = Directory();
    // Without this, joining onto an empty folder would give a path relative to the working
    // directory.
    if (dir.empty()) return {};
    return (fs::path(dir) / std::string(folder) / FileName(name)).string();
}

}  // namespace art
