#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// O_NONBLOCK makes opening a FIFO return at once instead of waiting for its other end; the
// descriptor is checked to be a regular file before anything is read or written through it, and
// then set back to blocking (which regular files ignore anyway).
int OpenChecked(const std::filesystem::path& file, int flags, std::string& why) {
    struct stat before {};
    if (::stat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        why = "it is " + Kind(before.st_mode) + ", not a regular file";
        return -1;
    }
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is " + Kind(st.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

constexpr size_t MIN_ROOM = 4096;  // what a read starts with when the file says it is empty (/proc's are)

}  // namespace

RegularFile::Text RegularFile::Read(const std::filesystem::path& file, size_t maxBytes) {
    Text result;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 && errno == ENOENT) return result;
    result.found = true;
    const int fd = OpenChecked(file, O_RDONLY, result.error);
    if (fd < 0) return result;
    // Room for the file as it stands, grown while it reads longer (it may grow meanwhile), so a cap
    // far above a file's size costs no memory: the certificate authorities' 200 KB bundle is read
    // under a cap of megabytes. One byte past the cap tells a file of exactly the cap from a longer one.
    struct stat opened {};
    const size_t size = ::fstat(fd, &opened) == 0 && opened.st_size > 0 ? static_cast<size_t>(opened.st_size) : 0;
    result.text.resize(std::min(maxBytes, std::max(size, MIN_ROOM)) + 1);
    size_t got = 0;
    for (;;) {
        if (got == result.text.size()) {
            if (got > maxBytes) break;
            result.text.resize(std::min(maxBytes + 1, 2 * got));
        }
        const ssize_t n = ::read(fd, result.text.data() + got, result.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    result.truncated = got > maxBytes;
    result.text.resize(result.truncated ? maxBytes : got);
    if (!result.error.empty()) result.text.clear();
    return result;
}

int RegularFile::OpenForAppend(const std::filesystem::path& file, std::string& why) {
    return OpenChecked(file, O_WRONLY | O_APPEND | O_CREAT, why);
}

bool RegularFile::IsSomethingElse(const std::filesystem::path& file, std::string& what) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
    what = Kind(st.st_mode);
    return true;
}

}  // namespace platform
