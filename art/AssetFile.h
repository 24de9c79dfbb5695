// One baked asset on disk: a checked header, a small description (a picture's size, a sound's
// format) and the bulk bytes. A file from another build of the art, cut short or with a flipped
// byte is refused, so the caller makes the asset again instead of showing it broken.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace art {

class AssetFile {
public:
    // What Open found: the description, and where the bulk bytes lie in the file.
    struct Entry {
        std::string path;
        std::vector<uint8_t> meta;
        uint64_t payloadOffset = 0;
        uint64_t payloadSize = 0;
        uint64_t payloadHash = 0;
    };

    // Writes the file whole under a temporary name and renames it into place, so a reader never
    // sees half a file; false (and nothing left behind) when the folder cannot be written.
    // `stamp` is this build's unless a test writes one of another build.
    static bool Write(const std::string& path, uint32_t kind, const std::string& name,
                      const std::vector<uint8_t>& meta, const void* payload, uint64_t payloadSize,
                      uint64_t stamp = BuildStamp());
    // The entry when the file is whole and of this build's art, kind and name; the bulk bytes
    // are checked only when read (ReadPayload or VerifyPayload).
    static std::optional<Entry> Open(const std::string& path, uint32_t kind, const std::string& name);
    // Reads the first bytes of every file in the folders `folders` names on a thread of their own,
    // for the Open of each that comes next (the same checks on the same bytes; a file written since
    // is read again). `folders` is called on that thread too, so that finding them costs the
    // caller nothing either. Without threads (QV_NO_THREADS) it reads nothing ahead.
    static void ReadAhead(std::function<std::vector<std::string>()> folders);
    // Returns once the thread of ReadAhead has read them all (for tests).
    static void WaitForReadAhead();
    // Reads the bulk bytes whole; false when they are short or do not match their hash.
    static bool ReadPayload(const Entry& entry, std::vector<uint8_t>& out);
    // Checks the bulk bytes against their hash a block at a time, holding none of them.
    static bool VerifyPayload(const Entry& entry);
    // Reads `size` bytes at `offset` into the bulk bytes (unchecked: VerifyPayload first).
    static bool ReadAt(int fd, const Entry& entry, uint64_t offset, void* out, uint64_t size);

    // The identity of the art code this program was built with.
    static uint64_t BuildStamp();
    // A fast 64-bit hash of bytes, continued from `seed`.
    static uint64_t Hash(const void* data, size_t size, uint64_t seed = 0x51ED270B27C0FFEEull);
};

}  // namespace art
