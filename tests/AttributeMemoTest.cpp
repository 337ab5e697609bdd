// What the memory of attribute answers keeps apart, and how much it holds.
#include <gtest/gtest.h>

#include <string>

#include "reference/AttributeMemo.h"

namespace {

using Answer = AttributeMemo::Answer;

TEST(AttributeMemo, KeepsPairsApart) {
    AttributeMemo memo;
    EXPECT_EQ(memo.Find("cfx", "a"), Answer::Unknown);
    memo.Remember("ab", "c", true);
    // Run together, this pair and the one before both read "abc", as does "abc" with an empty name
    // below, so the boundary between the names has to count.
    memo.Remember("a", "bc", false);
    memo.Remember("", "", false);
    memo.Remember("ab", "c", false);  // a pair already held keeps its first answer
    EXPECT_EQ(memo.Find("ab", "c"), Answer::Found);
    EXPECT_EQ(memo.Find("a", "bc"), Answer::NotFound);
    EXPECT_EQ(memo.Find("", ""), Answer::NotFound);
    EXPECT_EQ(memo.Find("abc", ""), Answer::Unknown);
    EXPECT_EQ(memo.Find("AB", "c"), Answer::Unknown);
    EXPECT_EQ(memo.Size(), 3);
    memo.Clear();
    EXPECT_EQ(memo.Find("ab", "c"), Answer::Unknown);
    EXPECT_EQ(memo.Size(), 0);
}

TEST(AttributeMemo, HoldsAtMostItsCapacityAndNoLongNames) {
    AttributeMemo memo;
    const std::string longest(AttributeMemo::maxNameLength, 'n');
    const std::string tooLong(AttributeMemo::maxNameLength + 1, 'n');
    memo.Remember(tooLong.c_str(), "a", true);
    memo.Remember("cfx", tooLong.c_str(), true);
    EXPECT_EQ(memo.Find(tooLong.c_str(), "a"), Answer::Unknown);
    // An overlong name in either position is refused outright, not stored shortened.
    EXPECT_EQ(memo.Size(), 0);
    memo.Remember(longest.c_str(), longest.c_str(), true);
    EXPECT_EQ(memo.Find(longest.c_str(), longest.c_str()), Answer::Found);

    // The longest pair already holds one entry, so only a0 to a(maxEntries - 2) fit; the remaining
    // 101 are dropped and evict nothing.
    for (int i = 0; i < AttributeMemo::maxEntries + 100; ++i)
        memo.Remember("cfx", ("a" + std::to_string(i)).c_str(), i % 2 == 0);
    EXPECT_EQ(memo.Size(), AttributeMemo::maxEntries);
    EXPECT_EQ(memo.Find("cfx", "a0"), Answer::Found);
    EXPECT_EQ(memo.Find("cfx", "a1"), Answer::NotFound);
    // The last pair to fit; with 4096 entries it is a4094, whose even number was remembered as
    // true.
    const std::string last = "a" + std::to_string(AttributeMemo::maxEntries - 2);
    EXPECT_EQ(memo.Find("cfx", last.c_str()), Answer::Found);
    // A pair that came when the memo was full reads as Unknown, not NotFound, so HasAttribute
    // would query the database again instead of denying the attribute.
    const std::string beyond = "a" + std::to_string(AttributeMemo::maxEntries + 50);
    EXPECT_EQ(memo.Find("cfx", beyond.c_str()), Answer::Unknown);
}

}  // namespace
