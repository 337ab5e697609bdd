// The bounded list text of the completion offers: entries that do not fit
// are left out whole, and the room is used up to its last byte.
#include <gtest/gtest.h>

#include "assist/ListText.h"

namespace {

TEST(ListText, LeavesOutWholeEntriesThatDoNotFitAndKeepsLaterOnesThatDo) {
    ListText<8> list;  // seven characters and the terminator
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Append("abc", "="));
    EXPECT_STREQ(list.Text(), "abc=");
    EXPECT_FALSE(list.Append("ab", "="));  // " ab=" would need eight
    EXPECT_STREQ(list.Text(), "abc=");
    EXPECT_TRUE(list.Append("a", "="));  // " a=" fills the room exactly
    EXPECT_STREQ(list.Text(), "abc= a=");
    EXPECT_FALSE(list.Append("", "\""));
}

TEST(ListText, AFirstEntryLongerThanTheRoomLeavesTheListEmpty) {
    ListText<4> list;
    EXPECT_FALSE(list.Append("abc", "="));
    EXPECT_TRUE(list.Empty());
    EXPECT_STREQ(list.Text(), "");
    EXPECT_TRUE(list.Append("ab", "="));
    EXPECT_STREQ(list.Text(), "ab=");
}

}  // namespace
