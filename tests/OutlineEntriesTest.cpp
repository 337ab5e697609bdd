// The outline panel's lines for a page: labels, nesting and places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/OutlineEntries.h"

namespace {

// Parses one page, turns its definitions into outline entries and compares the depth, label and
// position of each with a table. The entries come in page order, so both sides are walked with the
// same index.
TEST(OutlineEntries, LabelEachDefinitionAtItsDepth) {
    const std::string page =
        "<cfcomponent extends=\"base.Model\">\n"
        "<cfproperty name=\"total\" type=\"numeric\">\n"
        "<cffunction name=\"getTotal\" access=\"public\" returntype=\"numeric\">\n"
        "<cfargument name=\"withTax\" type=\"boolean\" required=\"yes\">\n"
        "<cfargument name=\"rate\">\n"
        "<cfquery name=\"lines\">SELECT 1</cfquery>\n"
        "</cffunction>\n"
        "<cfscript>private function helper() {}</cfscript>\n"
        "</cfcomponent>\n";
    const std::vector<OutlineEntry> entries =
        OutlineEntries(ParsePageDefinitions(page.data(), page.size(), false));
    struct Expected {
        int depth;
        const char *label;
        const char *at;
    };
    // The position is the first byte of the name, or the tag itself for the component, which has
    // no name. Each text in the last column is looked up from the page's start, so its first
    // occurrence must be the one meant.
    const Expected expected[] = {
        {0, "component extends base.Model", "<cfcomponent"},
        {1, "numeric total", "total\""},
        {1, "public numeric getTotal(required boolean withTax, rate)", "getTotal"},
        {2, "query lines", "lines"},
        {1, "private helper()", "helper"},
    };
    // Must stop the test on a mismatch, as the loop indexes expected by the size of entries.
    ASSERT_EQ(entries.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].depth, expected[i].depth) << i;
        EXPECT_EQ(entries[i].label, expected[i].label) << i;
        EXPECT_EQ(entries[i].position, static_cast<int>(page.find(expected[i].at))) << i;
    }
}

}  // namespace
