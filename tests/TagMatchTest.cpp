// Matching tags: the caret in a tag's name marks that name and its
// partner's with the editor's tag-match indicator; pairs follow the styles
// the lexer wrote, nesting, void and self-closed tags; the marks go when
// the caret leaves, and the search stays within its bounds.
#include <gtest/gtest.h>

#include <string>

#include "assist/AssistSettings.h"
#include "assist/TagMatch.h"
#include "plugin/PluginMenu.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"

namespace {

// As in editors from 8.5.6 on: an indicator handed out by the editor.
class TagMatch : public AssistTest {
protected:
    void SetUp() override {
        AssistTest::SetUp();
        thePlugin.assist.tagMarks.UseIndicator(host.allocatedIndicator);
        indicator = host.allocatedIndicator;
    }
    void TearDown() override {
        thePlugin.assist.settings = AssistSettings();
        thePlugin.assist.tagMarks.UseIndicator(0);
        AssistTest::TearDown();
    }
    int indicator = 0;
    // Opens the text and puts the caret at its "|", as a click does.
    void CaretIn(const std::string &textWithCaret) {
        Open(textWithCaret);
        host.MoveCaret(host.caret);
    }
    // The document with what indicator 27 covers in brackets.
    std::string Marked() const {
        std::string shown;
        const std::string &text = host.document.Text();
        bool in = false;
        for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
            const bool now = host.IndicatorValueAt(indicator, i) != 0;
            if (now != in)
                shown += now ? '[' : ']';
            in = now;
            if (i < static_cast<int>(text.size()))
                shown += text[static_cast<size_t>(i)];
        }
        return shown;
    }
};

struct MatchCase {
    const char *text;    // with "|" at the caret
    const char *marked;  // with the marked names in brackets
};

TEST_F(TagMatch, TheNameAndItsPartnerAreMarked) {
    const MatchCase cases[] = {
        {"<d|iv>x</div>", "<[div]>x</[div]>"},
        {"<div>x</di|v>", "<[div]>x</[div]>"},
        {"<|div>x</div>", "<[div]>x</[div]>"},
        {"<div|>x</div>", "<[div]>x</[div]>"},
        {"<div>x</|div>", "<[div]>x</[div]>"},
        {"<div><d|iv></div></div>", "<div><[div]></[div]></div>"},
        {"<di|v><div></div></div>", "<[div]><div></div></[div]>"},
        {"<div><div></div></di|v>", "<[div]><div></div></[div]>"},
        {"<d|iv><div/></div>", "<[div]><div/></[div]>"},
        {"<div><div/></d|iv>", "<[div]><div/></[div]>"},
        {"<d|iv><!-- </div> --></div>", "<[div]><!-- </div> --></[div]>"},
        {"<d|iv><!--- </div> ---></div>", "<[div]><!--- </div> ---></[div]>"},
        {"<d|iv><cfset x = \"</div>\"></div>", "<[div]><cfset x = \"</div>\"></[div]>"},
        {"<DI|V class=\"a\">x</div>", "<[DIV] class=\"a\">x</[div]>"},
        {"<a| href=\"x\">y</a>", "<[a] href=\"x\">y</[a]>"},
        {"<cfo|utput><cfoutput></cfoutput></cfoutput>", "<[cfoutput]><cfoutput></cfoutput></[cfoutput]>"},
        {"<cfif a>x<cfelse>y</cf|if>", "<[cfif] a>x<cfelse>y</[cfif]>"},
        {"<d|iv><span></div>", "<[div]><span></[div]>"},  // an unclosed tag of another name between
        {"<ul>\n  <li>one</li>\n  <li>two</l|i>\n</ul>", "<ul>\n  <li>one</li>\n  <[li]>two</[li]>\n</ul>"},
        {"<cfquery name=\"q\">\n  SELECT 1 WHERE a < b\n</cfq|uery>",
         "<[cfquery] name=\"q\">\n  SELECT 1 WHERE a < b\n</[cfquery]>"},
    };
    for (const MatchCase &c : cases) {
        CaretIn(c.text);
        EXPECT_EQ(Marked(), c.marked) << c.text;
    }
}

TEST_F(TagMatch, NothingOutsideANameOrWithoutAPartner) {
    const MatchCase cases[] = {
        {"|<div>x</div>", "<div>x</div>"},
        {"<div |class=\"a\">x</div>", "<div class=\"a\">x</div>"},
        {"<div>x|</div>", "<div>x</div>"},
        {"<d|iv>x", "<div>x"},
        {"x</d|iv>", "x</div>"},
        {"<d|iv/>x</div>", "<div/>x</div>"},
        {"<b|r>x</br>", "<br>x</br>"},
        {"<in|put>x</input>", "<input>x</input>"},
        {"<cfs|et x = 1>x</cfset>", "<cfset x = 1>x</cfset>"},
        {"<!-- <d|iv> --></div>", "<!-- <div> --></div>"},
        {"<cfset x = \"<d|iv>\"></div>", "<cfset x = \"<div>\"></div>"},
    };
    for (const MatchCase &c : cases) {
        CaretIn(c.text);
        EXPECT_EQ(Marked(), c.marked) << c.text;
    }
}

TEST_F(TagMatch, TheMarksGoWhenTheCaretLeaves) {
    CaretIn("<div>text</d|iv>");
    ASSERT_EQ(Marked(), "<[div]>text</[div]>");
    host.MoveCaret(6);
    EXPECT_EQ(Marked(), "<div>text</div>");
    EXPECT_EQ(host.LastSent(SCI_SETINDICATORCURRENT).wParam, static_cast<WPARAM>(indicator));
    // Nothing marked, nothing to clear: a caret move in text sends no indicator message.
    host.ClearRecord();
    host.MoveCaret(7);
    EXPECT_EQ(host.Sent(SCI_INDICATORCLEARRANGE), 0);
    EXPECT_EQ(host.Sent(SCI_SETINDICATORCURRENT), 0);
}

TEST_F(TagMatch, MovingWithinTheSameNameClearsNothing) {
    host.editorClearsTagMatch = false;
    CaretIn("<d|iv>text</div>");
    ASSERT_EQ(Marked(), "<[div]>text</[div]>");
    host.ClearRecord();
    host.MoveCaret(3);
    EXPECT_EQ(host.Sent(SCI_INDICATORCLEARRANGE), 0);
    EXPECT_EQ(Marked(), "<[div]>text</[div]>");
}

// The indicator handed out is drawn as the user's theme draws the editor's.
TEST_F(TagMatch, TheHandedOutIndicatorLooksLikeTheEditorsOwn) {
    host.indicatorLooks[27][SCI_INDICSETFORE] = 0x123456;
    CaretIn("<d|iv>text</div>");
    ASSERT_EQ(Marked(), "<[div]>text</[div]>");
    EXPECT_EQ(host.indicatorLooks[indicator], host.indicatorLooks[27]);
    EXPECT_EQ(host.IndicatorRanges(27), "") << "the editor's own is left to it";
}

// Editors before 8.5.6 hand out none, and their own tag matching clears
// their indicator after every caret move: a fixed one of the container
// range is used, drawn as theirs.
TEST_F(TagMatch, OlderEditorsGetAnIndicatorTheirOwnFeaturesLeaveAlone) {
    thePlugin.assist.tagMarks.UseIndicator(0);
    indicator = tagMatchFallbackIndicator;
    host.indicatorLooks[27][SCI_INDICSETFORE] = 0x654321;
    CaretIn("<d|iv>text</div>");
    EXPECT_EQ(Marked(), "<[div]>text</[div]>");
    EXPECT_EQ(host.indicatorLooks[indicator], host.indicatorLooks[27]);
    host.MoveCaret(2);
    EXPECT_EQ(Marked(), "<[div]>text</[div]>") << "the editor's clearing of 27 takes nothing of ours";
    EXPECT_EQ(host.IndicatorRanges(27), "");
    host.MoveCaret(6);
    EXPECT_EQ(Marked(), "<div>text</div>");
}

TEST_F(TagMatch, ANameChangedByTypingMatchesOnlyItsOwnPartner) {
    CaretIn("<div>text</div|>");
    ASSERT_EQ(Marked(), "<[div]>text</[div]>");
    Type("x");
    EXPECT_EQ(Marked(), "<div>text</divx>") << "no partner for divx";
    Open("<d|>text</dt>");
    Type("t");
    EXPECT_EQ(Marked(), "<[dt]>text</[dt]>");
}

TEST_F(TagMatch, OffMarksNothingAndTurningItOffClears) {
    CaretIn("<d|iv>x</div>");
    ASSERT_EQ(Marked(), "<[div]>x</[div]>");
    host.RunMenuCommand(menuMatchTags);
    EXPECT_FALSE(thePlugin.assist.settings.matchTags);
    EXPECT_EQ(Marked(), "<div>x</div>");
    host.ClearRecord();
    host.MoveCaret(3);
    EXPECT_EQ(Marked(), "<div>x</div>");
    EXPECT_TRUE(host.Messages().empty()) << "nothing is asked while it is off";
}

// A document that was not in front when the highlighting was turned off
// loses its marks when it is shown again.
TEST_F(TagMatch, MarksInADocumentBehindGoWhenItComesToTheFront) {
    host.editorClearsTagMatch = false;
    CaretIn("<d|iv>x</div>");
    ASSERT_EQ(Marked(), "<[div]>x</[div]>");
    host.bufferId = 2;
    host.Notify(NPPN_BUFFERACTIVATED, 2);
    host.RunMenuCommand(menuMatchTags);
    ASSERT_FALSE(thePlugin.assist.settings.matchTags);
    host.bufferId = 1;
    host.Notify(NPPN_BUFFERACTIVATED, 1);
    EXPECT_EQ(Marked(), "<div>x</div>");
    host.ClearRecord();
    host.bufferId = 2;
    host.Notify(NPPN_BUFFERACTIVATED, 2);
    EXPECT_TRUE(host.Messages().empty()) << "nothing left to clear, nothing asked";
}

TEST_F(TagMatch, OnlyInTheColdFusionBufferAndItsFocusedView) {
    CaretIn("<d|iv>x</div>");
    ASSERT_EQ(Marked(), "<[div]>x</[div]>");
    // Another document in front, another lexer's: only the question whose it is.
    host.lexer = nullptr;
    host.ClearRecord();
    host.MoveCaret(6);
    EXPECT_EQ(ViewMessages(), 1);
    EXPECT_EQ(ViewMessages(SCI_PRIVATELEXERCALL), 1);
    host.lexer = lexer;
    host.ClearRecord();
    host.NotifyFrom(host.SecondHandle(), SCN_UPDATEUI, 0, 0);  // not the focused view, and no bits
    EXPECT_EQ(ViewMessages(), 0);
}

TEST_F(TagMatch, ThePartnerIsLookedForWithinItsReachOnly) {
    const std::string filler(tagMatchReach + 1000, 'x');
    CaretIn("<d|iv>" + filler + "</div>");
    EXPECT_EQ(host.IndicatorRanges(indicator), "");
    CaretIn("<div>" + filler + "</d|iv>");
    EXPECT_EQ(host.IndicatorRanges(indicator), "");
    const std::string near(tagMatchReach - 1000, 'x');
    CaretIn("<d|iv>" + near + "</div>");
    EXPECT_EQ(host.IndicatorRanges(indicator),
        "1-4 " + std::to_string(near.size() + 7) + "-" + std::to_string(near.size() + 10));
}

// The text is read in pieces: a partner tag whose "<", "</" or name lies
// across the end of one piece is found all the same, both ways.
TEST_F(TagMatch, APartnerAcrossTwoPiecesIsFound) {
    for (int filler = tagMatchPiece - 12; filler <= tagMatchPiece + 4; ++filler) {
        const std::string between(static_cast<size_t>(filler), 'x');
        const std::string partner = "1-4 " + std::to_string(filler + 7) + "-" + std::to_string(filler + 10);
        CaretIn("<d|iv>" + between + "</div>");
        EXPECT_EQ(host.IndicatorRanges(indicator), partner) << "forwards, " << filler;
        CaretIn("<div>" + between + "</d|iv>");
        EXPECT_EQ(host.IndicatorRanges(indicator), partner) << "backwards, " << filler;
    }
}

// Read through the document the view's lexer hands over: no message per
// byte, and no range record, whose layout 64-bit Notepad++ widens.
TEST_F(TagMatch, TextAndStylesAreReadWithoutAMessagePerByte) {
    std::string body;
    while (body.size() < 100 * 1024)
        body += "<p class=\"x\">some <b>text</b> and more</p>\n";
    CaretIn("<d|iv>\n" + body + "</div>");
    ASSERT_NE(host.IndicatorRanges(indicator), "");
    EXPECT_EQ(host.Sent(SCI_GETSTYLEDTEXT), 0);
    EXPECT_EQ(host.Sent(SCI_GETTEXTRANGE), 0);
    EXPECT_EQ(host.Sent(SCI_GETCHARAT), 0);
    EXPECT_EQ(host.Sent(SCI_GETSTYLEAT), 0);
    EXPECT_LE(ViewMessages(), 20);  // the document question, the caret, the look copied, the marks
}

TEST_F(TagMatch, StylesStayTheLexers) {
    CaretIn("<table>\n<tr><td class=\"x\">#a#</td></tr>\n</tab|le>");
    ASSERT_EQ(host.IndicatorRanges(indicator), "1-6 42-47");
    MemoryDocument fresh(host.document.Text());
    LexWhole(*lexer, fresh);
    EXPECT_EQ(host.document.Styles(), fresh.Styles());
}

}  // namespace
