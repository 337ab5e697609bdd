// The character classes, the void-tag texts and the word matchers' own rules.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/ScanState.h"
#include "lexer/Vocabulary.h"
#include "lexer/VoidTags.h"
#include "lexer/WordMatcher.h"
#include "platform/LexAccessor.h"
#include "platform/StyleContext.h"
#include "tests/support/MemoryDocument.h"

namespace {

TEST(LexVocabulary, VoidTagTexts) {
    EXPECT_EQ(std::strlen(CfVoidTags), 1012u);
    EXPECT_STREQ(HtmlVoidTags, "meta link img area br hr input ");
}

// The void check must answer exactly as a search of the texts would: the
// ColdFusion name with one space added, the HTML name as it is.
TEST(LexVocabulary, VoidTagsAnswerAsTheTextSearch) {
    // Besides whole tags the list holds mere endings such as "param" and "m": with the space added
    // they can be found inside a longer listed word. The empty name is found too, since its key is
    // a single space.
    const char *const names[] = {
        "", "cfset", "cfelse", "cfelseif", "cfif", "cfquery", "cfqueryparam", "cfmail", "cfmailparam",
        "cfoutput", "cfzipparam", "zipparam", "param", "m", "cfinclude", "include", "input", "cfinput",
        "set", "cfsetting", "cfabort", "meta", "cfzipparamx", "xcfset", "cf", "a", "b", "i", "p", "u",
        "li", "div", "td", "table", "br", "img", "link", "cfloop", "cf_custom", "cfset cfif", "cfexchange",
        "cfzi", "zzzz", "^", "cf^", "^param", "param^", "cfzipparam cf", "tset"};
    for (const char *name : names) {
        const std::string key = std::string(name) + " ";
        EXPECT_EQ(IsCfVoidTag(name), std::strstr(CfVoidTags, key.c_str()) != nullptr) << '"' << name << '"';
        // Without the added space any piece of the HTML text matches, not just an ending: "li" is
        // found in "link" and "u" in "input".
        EXPECT_EQ(IsHtmlVoidTag(name), std::strstr(HtmlVoidTags, name) != nullptr) << '"' << name << '"';
    }
    // Every ending of every listed word, and a letter more in front of it.
    for (const char *word = CfVoidTags; *word;) {
        // Each word, the last one included, must be followed by a space, or strchr would return
        // null and the walk could not go on. After the last word, end + 1 is the terminator and
        // the loop stops.
        const char *end = std::strchr(word, ' ');
        for (const char *from = word; from < end; ++from) {
            const std::string ending(from, end);
            EXPECT_TRUE(IsCfVoidTag(ending.c_str())) << ending;
            const std::string longer = "q" + ending;
            // The answer is asked of strstr rather than taken as false, since the letter and an
            // ending together may again be the ending of a listed word.
            EXPECT_EQ(IsCfVoidTag(longer.c_str()), std::strstr(CfVoidTags, (longer + " ").c_str()) != nullptr)
                << longer;
        }
        word = end + 1;
    }
}

TEST(LexVocabulary, TagNameCharacters) {
    // The element type is spelled out because a list mixing characters and numbers has no single
    // type to deduce. Even 0x8140, which does not fit in a byte, counts as a name character.
    for (int ch : std::initializer_list<int>{'a', 'z', 'A', 'Z', '0', '9', '.', '-', '_', ':', '!', '#', '[', 128, 255, 0x8140})
        EXPECT_TRUE(TagNameChars.Contains(ch)) << ch;
    for (int ch : std::initializer_list<int>{' ', '\t', '\n', 0, -1, '"', '\'', '/', '=', '>', '<', ']', '$'})
        EXPECT_FALSE(TagNameChars.Contains(ch)) << ch;
}

TEST(LexVocabulary, WordCharactersAndLowerCasing) {
    for (int ch : std::initializer_list<int>{'a', 'Z', '0', '.', '_'})
        EXPECT_TRUE(IsWordChar(ch)) << ch;
    for (int ch : std::initializer_list<int>{'-', ' ', '#', 128, 0xE9, -1})
        EXPECT_FALSE(IsWordChar(ch)) << ch;
    EXPECT_EQ(LowerAscii('A'), 'a');
    EXPECT_EQ(LowerAscii('Z'), 'z');
    EXPECT_EQ(LowerAscii('['), '[');
    // The cast gives both sides the same char value: where char is signed, 0xC0 becomes -64, which
    // the bare number 192 would not equal.
    EXPECT_EQ(LowerAscii(0xC0), static_cast<char>(0xC0));
}

TEST(WordMatchers, BitsAndStyles) {
    const QueryMatcher query;
    const CfScriptMatcher cfScript;
    const ScriptMatcher script;
    const StyleMatcher styleSheet;
    const WordMatcher *matchers[] = {&query, &cfScript, &script, &styleSheet};
    // Bit positions in the line state, not masks, in the order of the matchers above: the query
    // matcher's 16 stands for 1 << 16.
    const int bits[] = {16, 17, 18, 19};
    const int styles[] = {QueryKeyword, CfScriptKeyword, ScriptKeyword, StyleSheetKeyword};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(matchers[i]->lineStateBit, bits[i]);
        EXPECT_EQ(matchers[i]->style, styles[i]);
        EXPECT_EQ(matchers[i]->active, 0);
    }
}

TEST(WordMatchers, LoadAndStoreTouchOnlyTheirBit) {
    QueryMatcher query;
    StyleMatcher styleSheet;
    query.LoadFrom(1 << 16);
    // Every bit but 19 is set, so a matcher that read a neighbour's bit would come out active.
    styleSheet.LoadFrom(~(1 << 19));
    EXPECT_EQ(query.active, 1);
    EXPECT_EQ(styleSheet.active, 0);

    int word = ~0;
    // Storing an inactive matcher must clear its bit, not just leave it: from all ones only bit 19
    // goes to zero.
    styleSheet.StoreInto(word);
    EXPECT_EQ(word, ~(1 << 19));
    word = 0;
    query.StoreInto(word);
    EXPECT_EQ(word, 1 << 16);
}

class MatcherCursor : public ::testing::Test {
protected:
    // The order of these members matters, as they are built from the top: the accessor takes the
    // document's address and the cursor takes the accessor.
    MemoryDocument document{"a.b c"};
    LexAccessor accessor{&document};
    StyleContext cursor{0, 5, 0, accessor, 31};
};

TEST_F(MatcherCursor, StylesThatHideKeywords) {
    const QueryMatcher query;
    const CfScriptMatcher cfScript;
    const ScriptMatcher script;
    struct Case {
        int style;
        bool query, cfScript, script;
    };
    // The expression style hides keywords from all three matchers; the string and comment styles
    // hide them from the cfscript matcher alone.
    const Case cases[] = {
        {Default, true, true, true},          {Expression, false, false, false},
        {SingleQuoted, true, false, true},    {DoubleQuoted, true, false, true},
        {Comment, true, false, true},         {BlockComment, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        cursor.state = c.style;
        EXPECT_EQ(query.AllowsKeyword(cursor), c.query);
        EXPECT_EQ(cfScript.AllowsKeyword(cursor), c.cfScript);
        EXPECT_EQ(script.AllowsKeyword(cursor), c.script);
    }
}

TEST_F(MatcherCursor, StyleSheetRefusesSelectors) {
    const StyleMatcher styleSheet;
    cursor.Forward(2);  // "b", after "."
    EXPECT_FALSE(styleSheet.AllowsKeyword(cursor));
    cursor.Forward(2);  // "c", after a space
    EXPECT_TRUE(styleSheet.AllowsKeyword(cursor));
    cursor.state = Expression;
    EXPECT_FALSE(styleSheet.AllowsKeyword(cursor));
}

TEST_F(MatcherCursor, ExpressionTagBodiesHideRegionKeywords) {
    const QueryMatcher query;
    const CfScriptMatcher cfScript;
    ScanState scan;
    // The cursor is not moved or restyled in between, so just this flag changes the query
    // matcher's answer.
    scan.inExpressionTag = 1;
    EXPECT_FALSE(query.AllowsKeywordIn(cursor, scan));
    EXPECT_TRUE(cfScript.AllowsKeywordIn(cursor, scan));
    scan.inExpressionTag = 0;
    EXPECT_TRUE(query.AllowsKeywordIn(cursor, scan));
}

}  // namespace
