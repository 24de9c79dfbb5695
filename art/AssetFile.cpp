#include "art/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "art/ArtStamp.h"
#include "engine/BackgroundTask.h"

namespace art {

namespace {

constexpr uint32_t MAGIC = 0x31415651;  // "QVA1"
constexpr uint32_t VERSION = 1;

struct Header {
    uint32_t magic = MAGIC;
    uint32_t version = VERSION;
    uint32_t kind = 0;
    uint32_t nameSize = 0;
    uint64_t stamp = 0;
    uint32_t metaSize = 0;
    uint32_t reserved = 0;
    uint64_t payloadSize = 0;
    uint64_t payloadHash = 0;
    uint64_t headerHash = 0;  // of every field above, the name and the description
};

uint64_t HeaderHash(const Header& h, const std::string& name, const std::vector<uint8_t>& meta) {
    uint64_t hash = AssetFile::Hash(&h, offsetof(Header, headerHash));
    hash = AssetFile::Hash(name.data(), name.size(), hash);
    return AssetFile::Hash(meta.data(), meta.size(), hash);
}

// pread may return fewer bytes than asked, hence the loop. Reaching the end of the file counts as
// failure, while a size of zero succeeds.
bool ReadFull(int fd, uint64_t offset, void* out, uint64_t size) {
    auto* p = static_cast<char*>(out);
    while (size > 0) {
        const ssize_t n = pread(fd, p, size, static_cast<off_t>(offset));
        if (n <= 0) return false;
        p += n, offset += static_cast<uint64_t>(n), size -= static_cast<uint64_t>(n);
    }
    return true;
}

bool WriteFull(int fd, const void* data, uint64_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= static_cast<uint64_t>(n);
    }
    return true;
}

struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

// The rotation and the odd multipliers are reversible, so for data of equal length a change within
// one word always changes the final hash.
uint64_t Mix(uint64_t h, uint64_t word) {
    h ^= word * 0x9E3779B97F4A7C15ull;
    h = (h << 31) | (h >> 33);
    return h * 0xC2B2AE3D27D4EB4Full;
}

}  // namespace

uint64_t AssetFile::BuildStamp() { return ART_BUILD_STAMP; }

// Eight bytes a step; a block whose size is a multiple of eight continues exactly where the
// previous one stopped, so a file can be checked a block at a time.
uint64_t AssetFile::Hash(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = seed;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = Mix(h, word);
    }
    if (i < size) {
        // The last one to seven bytes are padded with zeros and their count goes into the top
        // byte, so a 3-byte tail and the same tail with a zero byte after it hash differently.
        uint64_t word = 0;
        std::memcpy(&word, p + i, size - i);
        h = Mix(h, word ^ (static_cast<uint64_t>(size - i) << 56));
    }
    return h;
}

namespace {

constexpr uint64_t FIRST_READ = 1024;

// The first bytes of a file (its header, name and a description of the usual few bytes) and its
// size, from one open: a start opens about a hundred of these while it builds its first screen.
struct Head {
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
};

std::optional<Head> ReadHead(const std::string& path) {
    Fd in(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return std::nullopt;
    struct stat st {};
    if (fstat(in.fd, &st) != 0 || st.st_size < 0) return std::nullopt;
    Head head;
    head.size = static_cast<uint64_t>(st.st_size);
    head.bytes.resize(std::min(head.size, FIRST_READ));
    if (!ReadFull(in.fd, 0, head.bytes.data(), head.bytes.size())) return std::nullopt;
    return head;
}

// Heads read ahead on a thread of their own (AssetFile::ReadAhead), each taken by the first Open
// of its path. A path opened before the thread reached it, or written, is left to its Open from
// then on: the thread never hands over what it read before a write.
class HeadsAhead {
public:
    static HeadsAhead& Get() {
        static HeadsAhead heads;
        return heads;
    }
    // The folders are found and listed on the thread too: the window's start does not wait for that
    // either.
    void Start(std::function<std::vector<std::string>()> folders) {
        if (!engine::BackgroundTask::THREADS) return;
        thread_.Start([this, folders = std::move(folders)] { Work(folders()); });
    }
    // The head read ahead for `path`, if the thread has it; the path is the caller's from now on.
    std::optional<Head> Take(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        claimed_.insert(path);
        auto it = heads_.find(path);
        if (it == heads_.end()) return std::nullopt;
        Head head = std::move(it->second);
        heads_.erase(it);
        return head;
    }
    void Forget(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        claimed_.insert(path);
        heads_.erase(path);
    }
    void Wait() { thread_.Wait(); }

private:
    void Work(const std::vector<std::string>& folders) {
        std::vector<std::string> paths;
        for (const std::string& folder : folders) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec)) paths.push_back(it->path().string());
        }
        for (const std::string& path : paths) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (claimed_.count(path)) continue;
            }
            std::optional<Head> head = ReadHead(path);
            std::lock_guard<std::mutex> lock(mutex_);
            if (head && !claimed_.count(path)) heads_.insert_or_assign(path, std::move(*head));
        }
    }

    std::mutex mutex_;
    std::map<std::string, Head> heads_;
    std::set<std::string> claimed_;
    engine::BackgroundTask thread_;
};

}  // namespace

bool AssetFile::Write(const std::string& path, uint32_t kind, const std::string& name,
                      const std::vector<uint8_t>& meta, const void* payload, uint64_t payloadSize,
                      uint64_t stamp) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter++);
    Header h;
    h.kind = kind;
    h.nameSize = static_cast<uint32_t>(name.size());
    h.stamp = stamp;
    h.metaSize = static_cast<uint32_t>(meta.size());
    h.payloadSize = payloadSize;
    h.payloadHash = Hash(payload, payloadSize);
    h.headerHash = HeaderHash(h, name, meta);
    bool ok = false;
    {
        Fd out(open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.fd < 0) return false;
        ok = WriteFull(out.fd, &h, sizeof h) && WriteFull(out.fd, name.data(), name.size()) &&
             WriteFull(out.fd, meta.data(), meta.size()) && WriteFull(out.fd, payload, payloadSize);
        ok = close(out.fd) == 0 && ok;
        out.fd = -1;
    }
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    HeadsAhead::Get().Forget(path);  // what was read ahead of it is no longer there
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

void AssetFile::ReadAhead(std::function<std::vector<std::string>()> folders) {
    HeadsAhead::Get().Start(std::move(folders));
}

void AssetFile::WaitForReadAhead() { HeadsAhead::Get().Wait(); }

std::optional<AssetFile::Entry> AssetFile::Open(const std::string& path, uint32_t kind,
                                                const std::string& name) {
    std::optional<Head> head = HeadsAhead::Get().Take(path);
    if (!head) head = ReadHead(path);
    if (!head || head->bytes.size() < sizeof(Header)) return std::nullopt;
    Header h;
    std::memcpy(&h, head->bytes.data(), sizeof h);
    if (h.magic != MAGIC || h.version != VERSION || h.kind != kind || h.stamp != BuildStamp())
        return std::nullopt;
    if (h.nameSize != name.size() || h.metaSize > (1u << 20)) return std::nullopt;
    const uint64_t described = sizeof h + static_cast<uint64_t>(h.nameSize) + h.metaSize;
    if (described > head->size) return std::nullopt;
    if (described > head->bytes.size()) {  // a long description: the rest of it
        Fd in(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        const size_t had = head->bytes.size();
        head->bytes.resize(described);
        if (in.fd < 0 || !ReadFull(in.fd, had, head->bytes.data() + had, described - had)) return std::nullopt;
    }
    const std::string stored(reinterpret_cast<const char*>(head->bytes.data()) + sizeof h, name.size());
    if (stored != name) return std::nullopt;
    Entry entry;
    entry.meta.assign(head->bytes.begin() + static_cast<ptrdiff_t>(sizeof h + name.size()),
                      head->bytes.begin() + static_cast<ptrdiff_t>(described));
    if (HeaderHash(h, stored, entry.meta) != h.headerHash) return std::nullopt;
    entry.path = path;
    entry.payloadOffset = described;
    entry.payloadSize = h.payloadSize;
    entry.payloadHash = h.payloadHash;
    if (head->size != entry.payloadOffset + entry.payloadSize) return std::nullopt;  // cut short or grown
    return entry;
}

bool AssetFile::ReadPayload(const Entry& entry, std::vector<uint8_t>& out) {
    Fd in(open(entry.path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return false;
    out.resize(entry.payloadSize);
    if (!ReadFull(in.fd, entry.payloadOffset, out.data(), out.size()) ||
        Hash(out.data(), out.size()) != entry.payloadHash) {
        out.clear();
        return false;
    }
    return true;
}

bool AssetFile::VerifyPayload(const Entry& entry) {
    Fd in(open(entry.path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return false;
    constexpr uint64_t BLOCK = 1 << 16;  // a multiple of eight: the hash continues across blocks
    std::vector<uint8_t> block(BLOCK);
    uint64_t hash = 0x51ED270B27C0FFEEull;
    for (uint64_t done = 0; done < entry.payloadSize;) {
        const uint64_t n = std::min(BLOCK, entry.payloadSize - done);
        if (!ReadFull(in.fd, entry.payloadOffset + done, block.data(), n)) return false;
        hash = Hash(block.data(), n, hash);
        done += n;
    }
    return hash == entry.payloadHash;
}

bool AssetFile::ReadAt(int fd, const Entry& entry, uint64_t offset, void* out, uint64_t size) {
    if (offset + size > entry.payloadSize) return false;
    return ReadFull(fd, entry.payloadOffset + offset, out, size);
}

}  // namespace art
