// How the tag steps read and classify names: the name-byte table, the roles
// decided from a name, and the memo of what the tag sets said of a name.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lexer/CharacterClasses.h"
#include "lexer/NameCopy.h"
#include "lexer/TagNameMemo.h"
#include "lexer/TagRoles.h"

namespace {

TEST(TagNames, NameBytesAreTheNameCharactersLowered) {
    for (int ch = 0; ch < 256; ++ch) {
        const char expected = TagNameChars.Contains(ch) ? LowerAscii(ch) : '\0';
        EXPECT_EQ(NameBytes.lowered[ch], expected) << ch;
    }
}

// Each byte value at each place of a name of every kind of byte, with the
// limit below, at and above sixteen: the copy ends where the table first
// says 0 or at the limit, and holds the table's lowered bytes.
TEST(TagNames, CopiedNamesAreTheNameBytesLowered) {
    const std::string fill = "aZ09.-_:!#[\x80\xffQz";
    for (int limit : {1, 15, 16, 17, 40}) {
        for (int place = 0; place < 20; ++place) {
            for (int ch = 0; ch < 256; ++ch) {
                std::string bytes;
                for (int k = 0; k < 48; ++k)
                    bytes.push_back(fill[static_cast<size_t>(k + ch) % fill.size()]);
                bytes[static_cast<size_t>(place)] = static_cast<char>(ch);
                int expected = 0;
                while (expected < limit && NameBytes.lowered[static_cast<unsigned char>(bytes[expected])] != 0)
                    ++expected;
                char name[48] = {};
                const int length = CopyLoweredName(bytes.data(), limit, name);
                ASSERT_EQ(length, expected) << "limit " << limit << " place " << place << " byte " << ch;
                for (int k = 0; k < length; ++k)
                    ASSERT_EQ(name[k], NameBytes.lowered[static_cast<unsigned char>(bytes[k])]) << k;
                for (int k = length; k < 16 && k < limit; ++k)
                    ASSERT_EQ(name[k], '\0') << "padding " << k;
            }
        }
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
