// Whatever the document, the initial style, the stored line states and fold
// levels, and wherever the range ends, a run stays inside the document and
// the walk goes on. MemoryDocument throws on a style written outside it and
// counts fold levels and line states written for lines it does not have;
// none may be. A run cut anywhere and resumed from the start of the cut
// line gives what one run over the whole gives, as the editor relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "lexer/LexStyle.h"
#include "lexer/OpenTagList.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/StyleLetters.h"

namespace {

class LexBadInput : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseFixtureKeywords();
    }

    // Markup characters come often, so the random text reaches every step.
    std::string RandomText(std::mt19937 &random, int length) {
        static const char markup[] = "<>!-#'\"/*{} \r\n=cfsetqury.";
        std::string text;
        for (int i = 0; i < length; ++i) {
            if (random() % 3 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += markup[random() % (sizeof markup - 1)];
        }
        return text;
    }

    static void StyleRange(MemoryDocument &document, unsigned int start, int length, int initStyle) {
        LexAccessor accessor(&document);
        ScanState scan;
        ScanMarkup(scan, start, length, initStyle, accessor, true);
        accessor.Flush();
        EXPECT_LE(scan.openTagCount, 0);  // styling runs keep no list
    }

    // A styling run and a scan-only run over the range; the scan's innermost
    // open tag, when it has one, is a whole name inside its list.
    void RunBoth(MemoryDocument &document, unsigned int start, int length, int initStyle) {
        StyleRange(document, start, length, initStyle);
        EXPECT_EQ(document.OutOfRangeWrites(), 0);
        LexAccessor accessor(&document);
        ScanState scan;
        ScanMarkup(scan, start, length, initStyle, accessor, false);
        const char *last = LastOpenTag(scan);
        if (!last)
            return;
        EXPECT_GT(scan.openTagCount, 0);
        ASSERT_GE(last, scan.openTagNames);
        ASSERT_LT(last, scan.openTagNames + sizeof scan.openTagNames);
        const size_t room = sizeof scan.openTagNames - static_cast<size_t>(last - scan.openTagNames);
        ASSERT_NE(std::memchr(last, '\0', room), nullptr) << "the name ends inside the list";
        EXPECT_NE(last[0], '\0') << "an entry has a name";
    }

    // The document as it stands, styled once from its start with initStyle,
    // and again cut at cut and resumed from the start of the cut line: the
    // styles, fold levels and line states must be the same.
    void ExpectPiecesMatchWhole(const MemoryDocument &document, int initStyle, int cut) {
        MemoryDocument whole(document);
        StyleRange(whole, 0, whole.Length(), initStyle);
        MemoryDocument pieces(document);
        StyleRange(pieces, 0, cut, initStyle);
        const int start = pieces.LineStart(pieces.LineFromPosition(cut));
        const int resumeStyle = start > 0 ? static_cast<unsigned char>(pieces.StyleAt(start - 1)) : initStyle;
        StyleRange(pieces, static_cast<unsigned int>(start), pieces.Length() - start, resumeStyle);
        EXPECT_EQ(StyleLetters(pieces.Styles()), StyleLetters(whole.Styles()));
        EXPECT_EQ(pieces.levels, whole.levels);
        EXPECT_EQ(pieces.lineStates, whole.lineStates);
        EXPECT_EQ(whole.OutOfRangeWrites(), 0);
        EXPECT_EQ(pieces.OutOfRangeWrites(), 0);
    }
};

// Resume style, cfoutput depth, regions and the expression tag bit.
const int ownedFields = 0x1FFFE0;

TEST_F(LexBadInput, RandomDocumentsStatesAndRanges) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        MemoryDocument document(RandomText(random, static_cast<int>(random() % 400)), round % 4 == 0 ? 932 : 0);
        document.SetLeadBytes(0x81, 0x9F);
        for (int &state : document.lineStates)
            state = static_cast<int>(random());
        for (int &level : document.levels)
            level = static_cast<int>(random() % 0x2000) - 0x800;
        const int length = document.Length();
        const int start = length > 0 ? static_cast<int>(random() % (length + 1)) : 0;
        const int rangeLength = length - start > 0 ? static_cast<int>(random() % (length - start + 1)) : 0;
        SCOPED_TRACE(round);
        const int initStyle = static_cast<int>(random() % 256);
        ASSERT_NO_THROW(RunBoth(document, static_cast<unsigned int>(start), rangeLength, initStyle));
        for (unsigned char style : document.Styles())
            ASSERT_LE(style, StyleMask);
        // Styled whole from its start after that run, the document is what
        // the same text styled whole on its own is: styles, fold levels and
        // every field of the finished lines' states the lexer owns (bits 21
        // and up are carried through, so the random ones stay).
        MemoryDocument fresh(document.Text(), document.CodePage());
        fresh.SetLeadBytes(0x81, 0x9F);
        StyleRange(document, 0, document.Length(), 0);
        StyleRange(fresh, 0, fresh.Length(), 0);
        ASSERT_EQ(StyleLetters(document.Styles()), StyleLetters(fresh.Styles()));
        // The level of a line comes when the line before it ends, so a lone
        // line without a line end keeps what it had.
        if (document.LineCount() > 1)
            ASSERT_EQ(document.levels, fresh.levels);
        // A last line without a line end is never finished and gets no state.
        for (int line = 0; line + 1 < document.LineCount(); ++line)
            ASSERT_EQ(document.lineStates[line] & ownedFields, fresh.lineStates[line] & ownedFields) << line;
        ASSERT_EQ(document.OutOfRangeWrites(), 0);
        ASSERT_EQ(fresh.OutOfRangeWrites(), 0);
    }
}

TEST_F(LexBadInput, EveryInitialStyle) {
    MemoryDocument document("<!--- a ---> <cfset x = 'y'> #z# /* */ \"q\" -->\n<cfquery>select</cfquery>\n");
    const int secondLine = document.LineStart(1);
    for (int initStyle = 0; initStyle < 256; ++initStyle) {
        SCOPED_TRACE(initStyle);
        ASSERT_NO_THROW(RunBoth(document, 0, document.Length(), initStyle));
        for (unsigned char style : document.Styles())
            ASSERT_LE(style, StyleMask);
        ASSERT_NO_THROW(ExpectPiecesMatchWhole(document, initStyle, secondLine + 3));
        ASSERT_NO_THROW(ExpectPiecesMatchWhole(document, initStyle, 7));
    }
}

// Names and words of 100 characters or more are not looked up: a tag keeps
// the style around it, an attribute space changes nothing, and a word is
// walked one character at a time.
TEST_F(LexBadInput, OverlongNamesAndWords) {
    const std::string name(120, 'd');
    EXPECT_EQ(Style("<" + name + ">x"), std::string(123, '.'));
    EXPECT_EQ(Style("<cfdump " + name + ">"), std::string(129, 'c'));
    EXPECT_EQ(Style("<cfscript>" + name + " var</cfscript>").substr(10, 124),
              std::string(120, '.') + ".kkk");

    SetKeywords(0, std::string(99, 'd'));
    EXPECT_EQ(Style("<" + std::string(99, 'd') + ">"), std::string(101, 'h'));
}

TEST_F(LexBadInput, RangesEndingMidWordOrMidLine) {
    const std::string text = "<cfscript>\nvar x = 'select'; /* a */\n</cfscript>\n<div class=\"x\">#a#</div>\n";
    for (int end = 0; end <= static_cast<int>(text.size()); ++end) {
        MemoryDocument document(text);
        SCOPED_TRACE(end);
        ASSERT_NO_THROW(RunBoth(document, 0, end, 0));
        ASSERT_NO_THROW(ExpectPiecesMatchWhole(MemoryDocument(text), 0, end));
    }
}

// Line states another lexer left behind may name any style in the resume
// field; a ColdFusion comment never hands such a number back to the text.
TEST_F(LexBadInput, ForeignLineStatesResumeOnlyOwnStyles) {
    for (int foreign : {3, 31, 40, 63}) {
        SCOPED_TRACE(foreign);
        MemoryDocument document("<!--- a ---> b\n<!--- c\n---> d\n");
        for (int &state : document.lineStates)
            state = foreign << 5;
        EXPECT_EQ(Style(document), std::string("CCCCCCCCCCCC...") + "CCCCCCCC" + "CCCC...");
    }
    MemoryDocument document("<!--- a ---> b\n");
    document.lineStates[0] = HtmlTag << 5;
    EXPECT_EQ(Style(document), "CCCCCCCCCCCChhh") << "an own style is still resumed";
}

// A lead byte as the document's last byte has no trail byte to pair with.
TEST_F(LexBadInput, LeadByteAtTheEnd) {
    for (const char *text : {"<cfquery>\x81", "<cfquery>\nselect a \x81", "<p>\n#a\x81"}) {
        SCOPED_TRACE(text);
        MemoryDocument document(text, 932);
        document.SetLeadBytes(0x81, 0x9F);
        ASSERT_NO_THROW(RunBoth(document, 0, document.Length(), 0));
        EXPECT_EQ(document.Styles().size(), std::string(text).size());
        for (int cut = 0; cut <= document.Length(); ++cut) {
            SCOPED_TRACE(cut);
            ASSERT_NO_THROW(ExpectPiecesMatchWhole(document, 0, cut));
        }
    }
}

TEST_F(LexBadInput, NegativeLengthIsAnEmptyRange) {
    MemoryDocument document("<cfif a>");
    ASSERT_NO_THROW(RunBoth(document, 3, -5, 0));
    EXPECT_EQ(document.WriteCount(), 0);
    EXPECT_EQ(StyleLetters(document.Styles()), std::string(8, '.'));
}

}  // namespace
