// The open-tag list stays inside its 25 places and 511 characters whatever
// the order of pushes and cuts, and never hands out a place without an entry.
#include <gtest/gtest.h>

#include <string>

#include "lexer/OpenTagList.h"

namespace {

// Names are kept one after another in a single text with no separator, while openTagCount follows
// the balance of tags. A push raises the count even when its name finds no place or no room, so
// later cuts still match their pushes. LastOpenTag answers null whenever the count stands at no
// stored name.
TEST(OpenTagList, PushesAndCutsFollowTheBalance) {
    ScanState scan;
    PushOpenTag(scan, "div");
    PushOpenTag(scan, "cfloop ");
    EXPECT_STREQ(scan.openTagNames, "divcfloop ");
    EXPECT_STREQ(LastOpenTag(scan), "cfloop ");
    CutOpenTags(scan, 1);
    EXPECT_STREQ(scan.openTagNames, "div");
    EXPECT_STREQ(LastOpenTag(scan), "div");
    CutOpenTags(scan, 0);
    EXPECT_EQ(LastOpenTag(scan), nullptr);
}

TEST(OpenTagList, CountGoesOnBeyondThePlaces) {
    ScanState scan;
    for (int i = 0; i < 40; ++i)
        PushOpenTag(scan, "p");
    EXPECT_EQ(scan.openTagCount, 40);
    EXPECT_EQ(std::string(scan.openTagNames), std::string(25, 'p'));
    EXPECT_EQ(LastOpenTag(scan), nullptr);
    // These counts all lie beyond the 25 places, so no cut here may shorten the text.
    for (int count = 39; count >= 26; --count)
        CutOpenTags(scan, count);
    EXPECT_EQ(LastOpenTag(scan), nullptr);
    CutOpenTags(scan, 25);
    EXPECT_STREQ(LastOpenTag(scan), "p");
    EXPECT_EQ(std::string(scan.openTagNames), std::string(25, 'p'));
    CutOpenTags(scan, 24);
    EXPECT_EQ(std::string(scan.openTagNames), std::string(24, 'p'));
}

TEST(OpenTagList, NameWithoutRoomLeavesAnEmptyPlace) {
    ScanState scan;
    const std::string big(500, 'a');
    PushOpenTag(scan, big.c_str());
    PushOpenTag(scan, "twelve-chars");  // 500 + 12 + 1 > 512
    PushOpenTag(scan, "eleven-char");   // 500 + 11 + 1 = 512 fits
    EXPECT_STREQ(LastOpenTag(scan), "eleven-char");
    // Count 2 stands at the name that was left out: null, not the neighbour's text.
    CutOpenTags(scan, 2);
    EXPECT_EQ(LastOpenTag(scan), nullptr);
    CutOpenTags(scan, 1);
    EXPECT_EQ(LastOpenTag(scan), big);
}

TEST(OpenTagList, PushWhileNegativeHasNoPlace) {
    ScanState scan;
    scan.openTagCount = -2;
    PushOpenTag(scan, "div");
    PushOpenTag(scan, "span");
    // The pushes go from -2 to -1 to 0 and store nothing; the next one reaches 1, the first place.
    EXPECT_EQ(scan.openTagCount, 0);
    EXPECT_STREQ(scan.openTagNames, "");
    PushOpenTag(scan, "td");
    EXPECT_STREQ(LastOpenTag(scan), "td");
}

TEST(OpenTagList, CutToANegativeCountTouchesNoText) {
    ScanState scan;
    PushOpenTag(scan, "div");
    CutOpenTags(scan, -3);
    EXPECT_EQ(scan.openTagCount, -3);
    // The text stays although the count is negative, so the count decides what is valid.
    EXPECT_STREQ(scan.openTagNames, "div");
    EXPECT_EQ(LastOpenTag(scan), nullptr);
}

}  // namespace
