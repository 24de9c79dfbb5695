// The folder baked pictures and sounds are read from (and written back to when one had to be made
// again): set by the program, else QV_ASSET_DIR, else the installed share/quorvane/assets beside
// the binary, else the build tree's assets folder. No folder: every asset is made in memory.
#pragma once
#include <string>
#include <string_view>

namespace art {

class AssetStore {
public:
    // The folder in use; empty when there is none.
    static std::string Directory();
    // Uses `dir` from now on (empty: none). Catalogues keep what they already loaded.
    static void SetDirectory(std::string dir);
    // The file of asset `name` of a kind (its sub-folder) in the folder; empty without a folder.
    static std::string PathFor(std::string_view folder, std::string_view name);
    // Starts reading the headers of every baked asset in the folder on a thread of their own
    // (AssetFile::ReadAhead): a window's start builds its first screen from a hundred of them.
    static void ReadAhead();
};

}  // namespace art
