// How the tag steps read and classify names: the name-byte table, the roles
// decided from a name, and the memo of what the tag sets said of a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/CharacterClasses.h"
#include "lexer/TagNameMemo.h"
#include "lexer/TagRoles.h"

namespace {

TEST(TagNames, NameBytesAreTheNameCharactersLowered) {
    for (int ch = 0; ch < 256; ++ch) {
        const char expected = TagNameChars.Contains(ch) ? LowerAscii(ch) : '\0';
        EXPECT_EQ(NameBytes.lowered[ch], expected) << ch;
    }
}

struct RoleCase {
    const char *name;
    bool encloses;
    bool expression;
    TagRegion region;
};

TEST(TagNames, ColdFusionRoles) {
    const RoleCase cases[] = {
        {"", false, false, TagRegion::none},           {"cfset", false, true, TagRegion::none},
        {"cfif", true, true, TagRegion::none},         {"cfelseif", false, true, TagRegion::none},
        {"cfreturn", false, true, TagRegion::none},    {"cfelse", false, false, TagRegion::none},
        {"cfquery", true, false, TagRegion::query},    {"cfqueryparam", false, false, TagRegion::none},
        {"cfoutput", true, false, TagRegion::output},  {"cfscript", true, false, TagRegion::cfScript},
        {"cfloop", true, false, TagRegion::none},      {"set", false, false, TagRegion::none},
        {"cfsets", true, false, TagRegion::none},      {"cf_custom", true, false, TagRegion::none},
    };
    for (const RoleCase &c : cases) {
        const TagRole role = CfTagRole(c.name);
        EXPECT_EQ(role.encloses, c.encloses) << '"' << c.name << '"';
        EXPECT_EQ(role.expression, c.expression) << '"' << c.name << '"';
        EXPECT_EQ(role.region, c.region) << '"' << c.name << '"';
    }
}

TEST(TagNames, HtmlRoles) {
    const RoleCase cases[] = {
        {"", false, false, TagRegion::none},        {"script", true, false, TagRegion::script},
        {"style", true, false, TagRegion::styleSheet}, {"div", true, false, TagRegion::none},
        {"a", false, false, TagRegion::none},       {"li", false, false, TagRegion::none},
        {"br", false, false, TagRegion::none},      {"input", false, false, TagRegion::none},
        {"cfset", true, false, TagRegion::none},    {"scripts", true, false, TagRegion::none},
    };
    for (const RoleCase &c : cases) {
        const TagRole role = HtmlTagRole(c.name);
        EXPECT_EQ(role.encloses, c.encloses) << '"' << c.name << '"';
        EXPECT_FALSE(role.expression) << '"' << c.name << '"';
        EXPECT_EQ(role.region, c.region) << '"' << c.name << '"';
    }
}

// Facts told apart by the name they were kept for.
TagNameFacts FactsFor(const std::string &name) {
    TagNameFacts facts;
    facts.cfTag = name.size() % 2 == 0;
    facts.htmlTag = !facts.cfTag;
    facts.role.encloses = name.size() % 3 == 0;
    facts.role.expression = name[0] % 2 == 0;
    facts.role.region = static_cast<TagRegion>(name.back() % 6);
    return facts;
}

bool SameFacts(const TagNameFacts &a, const TagNameFacts &b) {
    return a.cfTag == b.cfTag && a.htmlTag == b.htmlTag && a.role.encloses == b.role.encloses &&
           a.role.expression == b.role.expression && a.role.region == b.role.region;
}

// Many more names than places, among them prefixes of each other: a name is
// found with its own facts or not at all, never with another name's.
TEST(TagNames, MemoNeverAnswersForAnotherName) {
    std::vector<std::string> names;
    for (char first = 'a'; first <= 'z'; ++first) {
        std::string name(1, first);
        for (int length = 1; length <= TagNameMemo::longestKept; ++length) {
            names.push_back(name);
            name.push_back(static_cast<char>('a' + (length * 7 + first) % 26));
        }
    }
    TagNameMemo memo;
    for (const std::string &name : names)
        EXPECT_EQ(memo.Find(name.c_str(), static_cast<int>(name.size())), nullptr) << name;
    int found = 0;
    for (const std::string &name : names) {
        memo.Keep(name.c_str(), static_cast<int>(name.size()), FactsFor(name));
        const TagNameFacts *kept = memo.Find(name.c_str(), static_cast<int>(name.size()));
        ASSERT_NE(kept, nullptr) << name;
        EXPECT_TRUE(SameFacts(*kept, FactsFor(name))) << name;
    }
    for (const std::string &name : names) {
        if (const TagNameFacts *kept = memo.Find(name.c_str(), static_cast<int>(name.size()))) {
            ++found;
            EXPECT_TRUE(SameFacts(*kept, FactsFor(name))) << name;
        }
    }
    EXPECT_GT(found, 0);
}

TEST(TagNames, MemoKeepsOnlyShortNames) {
    TagNameMemo memo;
    const std::string longest(TagNameMemo::longestKept, 'x');
    const std::string longer(TagNameMemo::longestKept + 1, 'x');
    memo.Keep(longest.c_str(), static_cast<int>(longest.size()), FactsFor(longest));
    memo.Keep(longer.c_str(), static_cast<int>(longer.size()), FactsFor(longer));
    EXPECT_NE(memo.Find(longest.c_str(), static_cast<int>(longest.size())), nullptr);
    EXPECT_EQ(memo.Find(longer.c_str(), static_cast<int>(longer.size())), nullptr);
}

}  // namespace
