// Whatever the document, the initial style, the stored line states and fold
// levels, and wherever the range ends, a run stays inside the document and
// the walk goes on. MemoryDocument throws on any write outside it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lexer/LexStyle.h"
#include "lexer/OpenTagList.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "tests/support/EngineHarness.h"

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

    void RunBoth(MemoryDocument &document, unsigned int start, int length, int initStyle) {
        {
            LexAccessor accessor(&document);
            ScanState scan;
            ScanMarkup(scan, start, length, initStyle, accessor, true);
            accessor.Flush();
            EXPECT_LE(scan.openTagCount, 0);  // styling runs keep no list
        }
        LexAccessor accessor(&document);
        ScanState scan;
        ScanMarkup(scan, start, length, initStyle, accessor, false);
        LastOpenTag(scan);
    }
};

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
        ASSERT_NO_THROW(RunBoth(document, static_cast<unsigned int>(start), rangeLength,
                                static_cast<int>(random() % 256)));
        for (unsigned char style : document.Styles())
            ASSERT_LE(style, StyleMask);
    }
}

TEST_F(LexBadInput, EveryInitialStyle) {
    MemoryDocument document("<!--- a ---> <cfset x = 'y'> #z# /* */ \"q\" -->\n<cfquery>select</cfquery>\n");
    for (int initStyle = 0; initStyle < 256; ++initStyle) {
        SCOPED_TRACE(initStyle);
        ASSERT_NO_THROW(RunBoth(document, 0, document.Length(), initStyle));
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
    MemoryDocument document("<cfquery>\x81", 932);
    document.SetLeadBytes(0x81, 0x9F);
    ASSERT_NO_THROW(RunBoth(document, 0, document.Length(), 0));
}

TEST_F(LexBadInput, NegativeLengthIsAnEmptyRange) {
    MemoryDocument document("<cfif a>");
    ASSERT_NO_THROW(RunBoth(document, 3, -5, 0));
    EXPECT_EQ(document.WriteCount(), 0);
}

}  // namespace
