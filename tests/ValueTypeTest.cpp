// The texts that call tips put in front of every result and parameter name.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "reference/ValueType.h"

namespace {

TEST(ValueTypeName, EachCodeHasItsText) {
    // Each text stands at the index equal to its code, from 0 for "Any " to 18 for "Void ", so the
    // order here matters.
    const char *const expected[] = {
        "Any ", "Array ", "Binary ", "Boolean ", "DateTime ", "Node ", "Numeric ", "Object ",
        "Query ", "QueryColumn ", "RegEx ", "String ", "Struct ", "VariableName ",
        "ODBCDateTime ", "ODBCDate ", "ODBCTime ", "Image ", "Void "};
    // Fatal on purpose: with a larger count the loop below would read past the table's end.
    ASSERT_EQ(sizeof expected / sizeof expected[0], static_cast<size_t>(valueTypeCount));
    for (int32_t code = 0; code < valueTypeCount; ++code)
        EXPECT_STREQ(ValueTypeName(code), expected[code]) << code;
}

TEST(ValueTypeName, EnumeratorsKeepTheirCodes) {
    // Literal numbers, so reordering the enumerators fails here even if the texts move along with
    // them.
    const std::pair<ValueType, int32_t> codes[] = {
        {ValueType::Any, 0},           {ValueType::String, 11},   {ValueType::VariableName, 13},
        {ValueType::ODBCDateTime, 14}, {ValueType::Image, 17},    {ValueType::Void, 18}};
    for (const auto &entry : codes) {
        EXPECT_EQ(static_cast<int32_t>(entry.first), entry.second);
        EXPECT_STREQ(ValueTypeName(entry.first), ValueTypeName(entry.second));
    }
}

// A joined type and name must read as exactly two words.
TEST(ValueTypeName, EveryTextIsOneWordAndOneSpace) {
    // regex_match must consume the whole text, so an empty one, a missing space or a second space
    // fails.
    const std::regex oneWord("[A-Za-z]+ ");
    for (int32_t code = 0; code < valueTypeCount; ++code)
        EXPECT_TRUE(std::regex_match(ValueTypeName(code), oneWord)) << code;
}

TEST(ValueTypeName, CodesOutsideTheSetGiveTheEmptyText) {
    // 19 is the first code past the last; 256 cut to a byte would become 0 and give "Any ".
    for (int32_t code : {19, 20, 255, 256, INT_MAX, -1, -19, INT_MIN})
        EXPECT_STREQ(ValueTypeName(code), "") << code;
}

}  // namespace
