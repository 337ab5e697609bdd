// How the tag steps read and classify names: the name-byte table, the roles
// decided from a name, and the memo of what the tag sets said of a name.
#include <gtest/gtest.h>

#include <initializer_list>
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

void ExpectRoles(TagRole (*roleOf)(const char *), std::initializer_list<RoleCase> cases) {
    for (const RoleCase &c : cases) {
        const TagRole role = roleOf(c.name);
        EXPECT_EQ(role.encloses, c.encloses) << '"' << c.name << '"';
        EXPECT_EQ(role.expression, c.expression) << '"' << c.name << '"';
        EXPECT_EQ(role.region, c.region) << '"' << c.name << '"';
    }
}

TEST(TagNames, ColdFusionRoles) {
    ExpectRoles(CfTagRole, {
        {"", false, false, TagRegion::none},           {"cfset", false, true, TagRegion::none},
        {"cfif", true, true, TagRegion::none},         {"cfelseif", false, true, TagRegion::none},
        {"cfreturn", false, true, TagRegion::none},    {"cfelse", false, false, TagRegion::none},
        {"cfquery", true, false, TagRegion::query},    {"cfqueryparam", false, false, TagRegion::none},
        {"cfoutput", true, false, TagRegion::output},  {"cfscript", true, false, TagRegion::cfScript},
        {"cfloop", true, false, TagRegion::none},      {"set", false, false, TagRegion::none},
        {"cfsets", true, false, TagRegion::none},      {"cf_custom", true, false, TagRegion::none},
    });
}

// An HTML name is void when it occurs anywhere in the void-tag text.
TEST(TagNames, HtmlRoles) {
    ExpectRoles(HtmlTagRole, {
        {"", false, false, TagRegion::none},           {"script", true, false, TagRegion::script},
        {"style", true, false, TagRegion::styleSheet}, {"div", true, false, TagRegion::none},
        {"a", false, false, TagRegion::none},          {"li", false, false, TagRegion::none},
        {"br", false, false, TagRegion::none},         {"input", false, false, TagRegion::none},
        {"cfset", true, false, TagRegion::none},       {"scripts", true, false, TagRegion::none},
    });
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

// The name with zeros after it, as the memo reads names.
std::string Padded(const std::string &name) {
    std::string padded = name;
    padded.resize(name.size() > TagNameMemo::longestKept ? name.size() : TagNameMemo::longestKept, '\0');
    return padded;
}

const TagNameFacts *Find(const TagNameMemo &memo, const std::string &name) {
    return memo.Find(Padded(name).c_str(), static_cast<int>(name.size()));
}

void Keep(TagNameMemo &memo, const std::string &name) {
    memo.Keep(Padded(name).c_str(), static_cast<int>(name.size()), FactsFor(name));
}

// More names than are kept, many of them prefixes of others: the first
// maxKept are found with their own facts, the rest not at all.
TEST(TagNames, MemoAnswersOnlyForTheNamesItKept) {
    std::vector<std::string> names;
    for (char first = 'a'; first <= 'z'; ++first) {
        std::string name(1, first);
        for (int length = 1; length <= TagNameMemo::longestKept; length += 3) {
            names.push_back(name);
            name.append(3, static_cast<char>('a' + (length * 7 + first) % 26));
        }
    }
    ASSERT_GT(names.size(), static_cast<size_t>(TagNameMemo::maxKept));
    TagNameMemo memo;
    for (const std::string &name : names) {
        EXPECT_EQ(Find(memo, name), nullptr) << name;
        Keep(memo, name);
    }
    for (size_t n = 0; n < names.size(); ++n) {
        const TagNameFacts *kept = Find(memo, names[n]);
        if (n < static_cast<size_t>(TagNameMemo::maxKept)) {
            ASSERT_NE(kept, nullptr) << names[n];
            EXPECT_TRUE(SameFacts(*kept, FactsFor(names[n]))) << names[n];
        } else {
            EXPECT_EQ(kept, nullptr) << names[n];
        }
    }
}

TEST(TagNames, MemoKeepsOnlyShortNames) {
    TagNameMemo memo;
    const std::string longest(TagNameMemo::longestKept, 'x');
    const std::string longer(TagNameMemo::longestKept + 1, 'x');
    Keep(memo, longest);
    Keep(memo, longer);
    EXPECT_NE(Find(memo, longest), nullptr);
    EXPECT_EQ(Find(memo, longer), nullptr);
}

}  // namespace
