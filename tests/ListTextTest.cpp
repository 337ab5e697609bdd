// The bounded list text of the completion offers: entries that do not fit
// are left out whole, and the room is used up to its last byte; entries are
// kept whole, spaces and all, and what the component would cut is left out.
#include <gtest/gtest.h>

#include <string>

#include "assist/ListText.h"

namespace {

TEST(ListText, LeavesOutWholeEntriesThatDoNotFitAndKeepsLaterOnesThatDo) {
    ListText<8> list;  // seven characters and the terminator
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Append("abc", "="));
    EXPECT_STREQ(list.Text(), "abc=");
    EXPECT_FALSE(list.Append("ab", "="));  // " ab=" would need eight
    EXPECT_STREQ(list.Text(), "abc=");
    EXPECT_TRUE(list.Append("a", "="));  // separator and "a=" fill the room exactly
    EXPECT_EQ(std::string(list.Text()), std::string("abc=") + listSeparator + "a=");
    EXPECT_FALSE(list.Append("", "\""));
}

TEST(ListText, KeepsSpacesInsideAnEntryAndLeavesOutWhatTheComponentWouldCut) {
    ListText<64> list;
    EXPECT_TRUE(list.Append("nocase, desc", "\""));
    EXPECT_TRUE(list.Append("entry asc", "\""));
    for (const char *cut : {"a?b", "a\x1E" "b", "a\x1F" "b", "a\tb", "a\nb"})
        EXPECT_FALSE(list.Append(cut, "\"")) << cut;
    EXPECT_EQ(std::string(list.Text()), std::string("nocase, desc\"") + listSeparator + "entry asc\"");
    EXPECT_EQ(list.Length(), std::string(list.Text()).size());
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
