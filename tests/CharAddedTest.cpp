// The character-added handler from typed characters to the messages it
// sends: which characters are ignored, what an open list does, the "<" mark,
// and the call-tip gate.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"

namespace {

// The character notification alone: the caret move each typed character
// also causes is another notification, with tests of its own.
class CharAdded : public AssistTest {
protected:
    void SetUp() override {
        AssistTest::SetUp();
        host.updatesUI = false;
    }
};

TEST_F(CharAdded, LineBreaksSendNothingToTheEditor) {
    for (const char *lineBreak : {"\n", "\r", "\r\n"}) {
        Open("<cfquery |>");
        Type(lineBreak);
        EXPECT_EQ(ViewMessages(), 0) << "after " << static_cast<int>(lineBreak[0]);
        EXPECT_EQ(host.Sent(NPPM_GETCURRENTSCINTILLA), 0);
    }
}

TEST_F(CharAdded, ABufferTheLexerDidNotStyleLastIsLeftAlone) {
    Open("<cfquery|>");
    // Another lexer styles the buffer now in front.
    host.bufferId = 2;
    host.lexer = nullptr;
    Type(" <cf");
    EXPECT_EQ(ViewMessages(), 0);
}

TEST_F(CharAdded, NothingHappensBeforeTheLexerHasStyledAnyDocument) {
    Open("<cfquery|>");
    context->lastDocument = nullptr;
    host.lexer = nullptr;
    Type(" ");
    EXPECT_EQ(ViewMessages(), 0);
}

TEST_F(CharAdded, TheFocusedViewIsAsked) {
    Open("<cfquery|>");
    host.currentView = 1;
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(host.Last(SCI_AUTOCSHOW)->window, FakeHost::Window::SecondView);
    EXPECT_EQ(host.Last(SCI_GETCURRENTPOS)->window, FakeHost::Window::SecondView);
}

TEST_F(CharAdded, CaretQuestionsAreAskedInOrderOnce) {
    Open("abc|");
    Type("d");
    std::vector<UINT> asked;
    for (const FakeHost::Message &sent : host.Messages())
        if (sent.window != FakeHost::Window::Host)
            asked.push_back(sent.message);
    const std::vector<UINT> expected = {SCI_AUTOCACTIVE, SCI_GETCURRENTPOS, SCI_LINEFROMPOSITION,
        SCI_POSITIONFROMLINE, SCI_GETLINESTATE, SCI_WORDSTARTPOSITION, SCI_GETSTYLEAT, SCI_GETSTYLEAT};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(host.Last(SCI_GETLINESTATE)->wParam, static_cast<WPARAM>(-1)) << "the line before the first";
}

// With a list open the editor narrows it as the user types; only ">" closes it,
// and a space runs the whole analysis.
TEST_F(CharAdded, AnOpenListIsLeftToTheEditorButForGreaterThanAndSpace) {
    Open("<cfquery|>");
    host.autoCompletionActive = true;
    Type("n");
    EXPECT_EQ(host.Cancels(), 0);
    EXPECT_EQ(ViewMessages(), 1);  // only the question whether a list is open

    Open("<cfquery|>");
    host.autoCompletionActive = true;
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(Lists()[0].rfind("blockfactor= ", 0), 0u);
}

TEST_F(CharAdded, GreaterThanWithAListOpenCancelsItAndKeepsTheMark) {
    Open("<p>|");
    Type("<cf");
    ASSERT_TRUE(host.autoCompletionActive);
    ASSERT_TRUE(MarkArmed());
    host.ClearRecord();
    Type(">");
    EXPECT_EQ(host.Cancels(), 1);
    EXPECT_FALSE(host.autoCompletionActive);
    EXPECT_TRUE(MarkArmed());
    EXPECT_EQ(thePlugin.pendingTagOpen->position, 4);
}

TEST_F(CharAdded, LessThanArmsTheMarkAtTheCaret) {
    Open("text |");
    Type("<");
    EXPECT_TRUE(MarkArmed());
    EXPECT_EQ(thePlugin.pendingTagOpen->position, 6);
    EXPECT_TRUE(Lists().empty());
    // A second "<" moves it.
    Type("<");
    EXPECT_TRUE(MarkArmed());
    EXPECT_EQ(thePlugin.pendingTagOpen->position, 7);
}

TEST_F(CharAdded, LessThanInsideAnExpressionArmsNothing) {
    Open("<cfoutput>#a|#</cfoutput>");
    Type("<");
    EXPECT_FALSE(MarkArmed());
}

TEST_F(CharAdded, SpaceOrGreaterThanEndsTheTagNameAndClosesTheList) {
    for (const char *end : {" ", ">"}) {
        Open("text |");
        Type("<");
        host.ClearRecord();
        Type(end);
        EXPECT_FALSE(MarkArmed()) << end;
        EXPECT_EQ(thePlugin.pendingTagOpen->position, 0);
        EXPECT_EQ(host.Cancels(), 1) << end;
        EXPECT_TRUE(Lists().empty());
    }
}

struct MarkCase {
    const char *document;
    const char *typed;
    bool armedAfter;
    int lists;
};

std::ostream &operator<<(std::ostream &out, const MarkCase &c) {
    return out << c.document << " + " << c.typed;
}

class CharAddedMark : public AssistTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(CharAddedMark, FollowsTheTable) {
    const MarkCase &c = GetParam();
    Open(c.document);
    Type(c.typed);
    EXPECT_EQ(MarkArmed(), c.armedAfter);
    EXPECT_EQ(static_cast<int>(Lists().size()), c.lists);
}

// Regions are taken from the line before the caret's line, so each fixture
// opens its region on an earlier line.
INSTANTIATE_TEST_SUITE_P(Table, CharAddedMark,
    ::testing::Values(
        // One character after "<" offers nothing yet.
        MarkCase{"x |", "<d", true, 0},
        MarkCase{"x |", "<di", true, 1},
        // In cfscript a "<" is a comparison unless a "/" follows.
        MarkCase{"<cfscript>\n|", "<a", false, 0},
        MarkCase{"<cfscript>\n|", "<a b", false, 0},
        MarkCase{"<cfscript>\n|", "</", true, 1},
        // A character typed before anything else leaves the mark cleared.
        MarkCase{"x |", "d", false, 0},
        // Inside a ColdFusion tag the style gate ends the handling first.
        MarkCase{"<cfset a = 1|>", "<", false, 0}));

// More than 14 characters after "<" offer nothing, whether or not the user
// closed the list in between.
TEST_F(CharAdded, FifteenCharactersAfterTheMarkOfferNothing) {
    Open("x |");
    Type("<");
    for (int i = 0; i < 14; ++i) {
        host.autoCompletionActive = false;
        Type("d");
    }
    host.autoCompletionActive = false;
    host.ClearRecord();
    Type("d");
    EXPECT_TRUE(Lists().empty());
    EXPECT_TRUE(MarkArmed());
}

TEST_F(CharAdded, TheFourteenthCharacterAfterTheMarkStillOffers) {
    Open("x |");
    Type("<");
    for (int i = 0; i < 13; ++i) {
        host.autoCompletionActive = false;
        Type("d");
    }
    host.autoCompletionActive = false;
    host.ClearRecord();
    Type("d");
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(host.Last(SCI_AUTOCSHOW)->wParam, 14u);
}

// "(" reaches the call tip only inside cfscript or an expression tag. The
// word "x" names no built-in function, so the handler goes on to the mark,
// which offers tag names: proof that the tip was asked for and declined.
TEST_F(CharAdded, ParenthesisAfterAnUnknownNameGoesOnToTheOtherOffers) {
    Open("<cfset a = |");
    Type("<x(");
    EXPECT_TRUE(host.CallTips().empty());
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(2, ShippedSet(0));
}

TEST_F(CharAdded, ParenthesisOutsideCodeShowsNoTip) {
    for (const char *document : {"text len|", "<p>len|</p>", "<cfoutput>\nlen|"}) {
        Open(document);
        Type("(");
        EXPECT_TRUE(host.CallTips().empty()) << document;
        EXPECT_TRUE(Lists().empty()) << document;
    }
}

}  // namespace
