// The lexer object as the editing component drives it: keyword sets shared
// through the language data, properties, and the error status of Lex and Fold.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "tests/support/MemoryDocument.h"
#include "tests/support/SharedContext.h"

namespace {

class LexerObject : public SharedLexerTest {};

// A document whose line lookup fails, to see what an exception inside Lex does.
class FailingDocument : public MemoryDocument {
public:
    using MemoryDocument::MemoryDocument;
    int SCI_METHOD LineFromPosition(int) const override { throw std::runtime_error("lookup failed"); }
};

TEST_F(LexerObject, AnswersAsASimpleLexer) {
    EXPECT_EQ(lexer->Version(), 0);
    EXPECT_STREQ(lexer->PropertyNames(), "lexer.coldfusion.script.components");
    EXPECT_EQ(lexer->PropertyType("any"), 0);
    EXPECT_STREQ(lexer->DescribeProperty("any"), "");
    EXPECT_STREQ(lexer->DescribeWordListSets(), "");
    EXPECT_EQ(lexer->PrivateCall(1, nullptr), nullptr);
}

TEST_F(LexerObject, PropertySetTellsWhetherTheValueChanged) {
    EXPECT_EQ(lexer->PropertySet("fold", "1"), 0);
    EXPECT_EQ(lexer->PropertySet("fold", "1"), -1);
    EXPECT_EQ(lexer->PropertySet("fold", "0"), 0);
    // A key stored for the first time counts as changed even when its value is empty.
    EXPECT_EQ(lexer->PropertySet("empty", ""), 0);
}

TEST_F(LexerObject, ScriptComponentPropertyIsDescribed) {
    const std::string description = lexer->DescribeProperty("lexer.coldfusion.script.components");
    EXPECT_NE(description.find("component"), std::string::npos) << description;
    EXPECT_EQ(lexer->PropertyType("lexer.coldfusion.script.components"), 0) << "a boolean";
    EXPECT_STREQ(lexer->DescribeProperty(nullptr), "");
}

// The host restyles when PropertySet answers 0, so only a change of the
// styling answers 0: "1" is the default, an empty value means the default.
TEST_F(LexerObject, ScriptComponentPropertyAnswersZeroOnlyOnAChange) {
    const char *const key = "lexer.coldfusion.script.components";
    struct Step {
        const char *value;
        int answer;
    };
    // The steps run on one lexer and build on each other. "00" reads as zero and changes nothing
    // after "0"; "2" is as much on as "1". The first empty value finds the property on already,
    // the second switches it back on after "0" and answers 0; null then acts like the empty value.
    const Step steps[] = {
        {"1", -1}, {"0", 0}, {"0", -1}, {"00", -1}, {"1", 0}, {"2", -1}, {"", -1}, {"0", 0}, {"", 0}, {nullptr, -1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.value ? step.value : "(null)");
        EXPECT_EQ(lexer->PropertySet(key, step.value), step.answer);
    }
    EXPECT_EQ(lexer->PropertySet(nullptr, "1"), 0) << "other keys are stored as before";
}

// The property belongs to the lexer object: each one styles by its own.
TEST_F(LexerObject, ScriptComponentPropertyDecidesTheStyling) {
    ASSERT_EQ(lexer->WordListSet(2, "function return"), 0);
    const std::string text = "component {\nfunction f() { return 1; }\n}\n";
    MemoryDocument on(text);
    LexWhole(*lexer, on);
    // "component {" and its line feed take 12 bytes, so byte 12 is the "f" of "function".
    EXPECT_EQ(on.Styles()[12], 14) << "function is a cfscript keyword";
    EXPECT_EQ(on.levels[0], 0x400 | 0x2000) << "the braces fold";

    // A new lexer starts with the property on, whatever the first one holds, yet shares keyword
    // set 2 filled above, so the plain styling below is due to the property alone.
    ILexer *old = LexerColdFusion::LexerFactory();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->PropertySet("lexer.coldfusion.script.components", "0"), 0);
    MemoryDocument off(text);
    LexWhole(*old, off);
    old->Release();
    for (unsigned char style : off.Styles())
        EXPECT_EQ(style, 0);
    EXPECT_EQ(off.levels[0], 0x400);
}

TEST_F(LexerObject, KeywordSetOutsideTheNineIsRefused) {
    for (int n : {-1, 9, 100}) {
        EXPECT_EQ(lexer->WordListSet(n, "cfif"), -1) << n;
    }
    // The refused calls must leave no trace in the nine sets: no words, and no text either, which
    // is a null pointer until a set is first filled.
    for (int n = 0; n < LanguageData::keywordSetCount; ++n) {
        EXPECT_EQ(context->wordLists[n]->Length(), 0);
        EXPECT_EQ(context->wordListTexts[n], nullptr);
    }
    EXPECT_EQ(context->wordLists[9], nullptr);
}

TEST_F(LexerObject, KeywordSetIsLoweredButItsTextKeepsTheCase) {
    EXPECT_EQ(lexer->WordListSet(1, "CFIF cfset"), 0);
    EXPECT_TRUE(context->wordLists[1]->InList("cfif"));
    EXPECT_TRUE(context->wordLists[1]->InList("cfset"));
    // The stored words are lowered, not the word looked up, so a caller has to lower it first.
    EXPECT_FALSE(context->wordLists[1]->InList("CFIF"));
    EXPECT_STREQ(context->wordListTexts[1].get(), "CFIF cfset");
    EXPECT_STREQ(context->wordListTextsLower[1].get(), "cfif cfset");

    // The same words in another order or case change nothing, not even the texts.
    for (const char *same : {"cfset CFIF", "cfif cfset", "  cfset\r\n\tcfif "}) {
        EXPECT_EQ(lexer->WordListSet(1, same), -1) << same;
        EXPECT_STREQ(context->wordListTexts[1].get(), "CFIF cfset");
    }
}

TEST_F(LexerObject, AbsentTextIsTheEmptyText) {
    // A set never filled is already empty, so null is no change and the text pointer stays null.
    // Once words are there, null empties the set and answers 0, and the texts become empty strings
    // rather than null.
    EXPECT_EQ(lexer->WordListSet(0, nullptr), -1);
    EXPECT_EQ(context->wordListTexts[0], nullptr);

    ASSERT_EQ(lexer->WordListSet(0, "div span"), 0);
    EXPECT_EQ(lexer->WordListSet(0, nullptr), 0);
    EXPECT_EQ(context->wordLists[0]->Length(), 0);
    EXPECT_STREQ(context->wordListTexts[0].get(), "");
    EXPECT_STREQ(context->wordListTextsLower[0].get(), "");
}

TEST_F(LexerObject, LongKeywordTextIsCutAtItsLimit) {
    const int limit = LexerColdFusion::maxKeywordTextLength;
    // The text is limit + 4 bytes long, four for "Abc " and limit for the Ys, so the cut takes the
    // last four Ys and leaves a word of limit - 4.
    const std::string text = "Abc " + std::string(limit, 'Y');
    ASSERT_EQ(lexer->WordListSet(2, text.c_str()), 0);
    EXPECT_EQ(std::strlen(context->wordListTexts[2].get()), size_t(limit));
    EXPECT_EQ(std::strlen(context->wordListTextsLower[2].get()), size_t(limit));
    // The cut falls inside the long word: what is left of it is the last word.
    const WordList &list = *context->wordLists[2];
    EXPECT_TRUE(list.InList("abc"));
    EXPECT_TRUE(list.InList(std::string(limit - 4, 'y').c_str()));
    EXPECT_FALSE(list.InList(std::string(limit, 'y').c_str()));
}

TEST_F(LexerObject, LexerObjectsShareTheKeywordSets) {
    ILexer *second = LexerColdFusion::LexerFactory();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(lexer->WordListSet(6, "SELECT from"), 0);
    // The answer -1 shows that the second lexer compares with the words the first one stored,
    // whatever their order and case.
    EXPECT_EQ(second->WordListSet(6, "from select"), -1);
    EXPECT_TRUE(context->wordLists[6]->InList("select"));
    second->Release();
    EXPECT_TRUE(context->wordLists[6]->InList("select"));
}

// The lexer keeps what the tag sets said of each name from one run to the
// next: a set that changes between runs must be asked again.
TEST_F(LexerObject, TagNamesFollowTheSetsBetweenRuns) {
    // The first line takes 9 bytes, so byte 0 is the "<" of the p tag and byte 10 the "c" of
    // cfwidget.
    const std::string text = "<p>x</p>\n<cfwidget a=\"1\">\n";
    struct Run {
        const char *htmlTags, *cfTags;
        int pStyle, cfwidgetStyle;
    };
    // Each name goes from unlisted to listed and back, but not in step with the other, so an
    // outdated answer of either kind would show: in the third run cfwidget turns plain while p
    // stays a tag.
    const Run runs[] = {
        {"div", "cfset", 0, 0},
        {"div p", "cfset cfwidget", 1, 2},
        {"div p", "cfset", 1, 0},
        {"div", "cfset cfwidget", 0, 2},
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(std::string(run.htmlTags) + " / " + run.cfTags);
        lexer->WordListSet(0, run.htmlTags);
        lexer->WordListSet(1, run.cfTags);
        // A fresh document for each run carries no styles over, so an outdated answer could come
        // from the lexer alone.
        MemoryDocument document(text);
        LexWhole(*lexer, document);
        EXPECT_EQ(document.Styles()[0], run.pStyle);
        EXPECT_EQ(document.Styles()[10], run.cfwidgetStyle);
    }
}

TEST_F(LexerObject, LexRecordsTheDocument) {
    MemoryDocument document("<p>text</p>\n");
    LexWhole(*lexer, document);
    EXPECT_EQ(DocumentAnsweredBy(*lexer), &document);
    EXPECT_EQ(document.ErrorStatus(), 0);
}

TEST_F(LexerObject, ExceptionsBecomeTheErrorStatus) {
    FailingDocument document("<cfset x = 1>\n");
    LexWhole(*lexer, document);
    EXPECT_EQ(document.ErrorStatus(), 1);
}

TEST_F(LexerObject, FoldLeavesTheLevelsOfTheLastLex) {
    MemoryDocument document("<div>\n<p>x</p>\n</div>\n");
    // One level for each line, the empty one after the last line feed included: 0x2400 is the base
    // 0x400 with the header flag 0x2000, and 0x401 is one level deeper.
    document.levels = {0x2400, 0x401, 0x401, 0x400};
    lexer->Fold(0, document.Length(), 0, &document);
    EXPECT_EQ(document.levels, (std::vector<int>{0x2400, 0x401, 0x401, 0x400}));
    // Equal levels alone would not show a Fold that writes the same values again; the write count
    // does.
    EXPECT_EQ(document.WriteCount(), 0);
    EXPECT_EQ(document.ErrorStatus(), 0);
}

}  // namespace
