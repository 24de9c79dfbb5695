// Reading a file under a cap: whole when it fits, cut at the cap and said so when it does not,
// whatever size the file claims (files under /proc claim none), and nothing read from what is not
// a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/RegularFile.h"
#include "tests/common/TempFolder.h"

namespace {

using platform::RegularFile;

TEST(RegularFileTest, ReadsUpToTheCapWhateverTheFilesSize) {
    TempFolder folder;
    const std::string big(300 * 1024 + 7, 'b');  // past the first read's room, under the cap
    const struct {
        const char* name;
        std::string bytes;
        size_t cap;
        bool truncated;
    } cases[] = {
        {"empty", "", 100, false},
        {"small", "abc", 100, false},
        {"exactly the cap", std::string(100, 'x'), 100, false},
        {"one past the cap", std::string(101, 'x'), 100, true},
        {"big under a bigger cap", big, 8 << 20, false},
        {"big over the cap", big, 200 * 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "file", c.bytes);
        const RegularFile::Text read = RegularFile::Read(folder / "file", c.cap);
        EXPECT_TRUE(read.found);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.truncated, c.truncated);
        EXPECT_EQ(read.text, c.bytes.substr(0, c.cap));
    }
}

TEST(RegularFileTest, AFileThatClaimsNoSizeIsReadWhole) {
    const RegularFile::Text read = RegularFile::Read("/proc/self/maps", 8 << 20);  // many KB, size 0
    EXPECT_EQ(read.error, "");
    EXPECT_GT(read.text.size(), 4096u);
    EXPECT_FALSE(read.truncated);
    EXPECT_EQ(read.text.back(), '\n') << "cut short";
}

TEST(RegularFileTest, NothingThereOrNotAFileReadsNothing) {
    TempFolder folder;
    const RegularFile::Text missing = RegularFile::Read(folder / "missing", 100);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.error, "");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    for (const auto& path : {folder.path(), folder / "fifo"}) {
        SCOPED_TRACE(path.string());
        const RegularFile::Text read = RegularFile::Read(path, 100);
        EXPECT_TRUE(read.found);
        EXPECT_NE(read.error, "");
        EXPECT_EQ(read.text, "");
    }
}

}  // namespace
