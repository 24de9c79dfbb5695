// The share sheet of headless runs keeps the last share.
#include <gtest/gtest.h>

#include "platform/RecordingShareSheet.h"

namespace {

// Shares twice through the base interface and then reads the recorder's own fields, so the second
// share must replace the first while the count still goes up to 2.
TEST(RecordingShareSheetTest, KeepsTheLastShare) {
    platform::RecordingShareSheet sheet;
    EXPECT_FALSE(sheet.last.has_value());
    platform::ShareSheet& share = sheet;
    share.Share("Quorvane", "My score", "I scored 120");
    share.Share("Quorvane", "My score", "I scored 245");
    ASSERT_TRUE(sheet.last.has_value());
    EXPECT_EQ(*sheet.last, (platform::RecordingShareSheet::Shared{"Quorvane", "My score", "I scored 245"}));
    EXPECT_EQ(sheet.count, 2);
}

}  // namespace
