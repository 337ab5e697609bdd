// The character-added handler from typed characters to the messages it
// sends: which characters are ignored, what an open list does, the "<" mark,
// and the call-tip gate.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lexer/LexerColdFusion.h"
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

// The view is asked for its document's lexer, and nothing more.
TEST_F(CharAdded, ADocumentWithoutALexerIsLeftAlone) {
    Open("<cfquery|>");
    host.lexer = nullptr;
    Type(" <cf");
    EXPECT_EQ(ViewMessages(SCI_PRIVATELEXERCALL), 4);
    EXPECT_EQ(ViewMessages(), 4);
}

TEST_F(CharAdded, NothingHappensBeforeTheLexerHasStyledTheDocument) {
    Open("<cfquery|>");
    ILexer *fresh = LexerColdFusion::LexerFactory();
    ASSERT_NE(fresh, nullptr);
    host.lexer = fresh;
    const int reads = host.document.InterfaceReads();
    Type(" ");
    EXPECT_EQ(ViewMessages(SCI_PRIVATELEXERCALL), 1);
    EXPECT_EQ(ViewMessages(), 1);
    // Only the restyle after the notification read the document.
    EXPECT_GT(host.document.InterfaceReads(), reads);
    host.lexer = lexer;
    fresh->Release();
}

// A new page is never styled before its first character: the "<" takes the
// caret from the editor, and the next character finds the mark.
TEST_F(CharAdded, TheFirstLessThanOfANewPageArmsTheMark) {
    Open("|");
    const int reads = host.document.InterfaceReads();
    host.NotifyCharAdded('<');  // no "<" in the page: nothing read of it
    EXPECT_FALSE(MarkArmed()) << "the caret at 0 stands after no character";
    host.document.SetText("<");
    host.caret = 1;
    host.ClearRecord();
    host.NotifyCharAdded('<');
    EXPECT_TRUE(MarkArmed());
    EXPECT_EQ(thePlugin.pendingTagOpen->position, 1);
    EXPECT_EQ(host.document.InterfaceReads(), reads);
    EXPECT_EQ(ViewMessages(), ViewMessages(SCI_PRIVATELEXERCALL) + 3) << "list open, caret, style";
    EXPECT_TRUE(Lists().empty());
}

TEST_F(CharAdded, TheFocusedViewIsAsked) {
    Open("<cfquery|>");
    host.currentView = 1;
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(host.Last(SCI_AUTOCSHOW)->window, FakeHost::Window::SecondView);
    EXPECT_EQ(host.Last(SCI_GETCURRENTPOS)->window, FakeHost::Window::SecondView);
}

// The first line has no line before it, so no line state is asked there.
TEST_F(CharAdded, CaretQuestionsAreAskedInOrderOnce) {
    auto asked = [this]() {
        std::vector<UINT> messages;
        for (const FakeHost::Message &sent : host.Messages())
            if (sent.window != FakeHost::Window::Host)
                messages.push_back(sent.message);
        return messages;
    };
    Open("abc|");
    Type("d");
    EXPECT_EQ(asked(), (std::vector<UINT>{SCI_PRIVATELEXERCALL, SCI_AUTOCACTIVE, SCI_GETCURRENTPOS, SCI_LINEFROMPOSITION,
                           SCI_POSITIONFROMLINE, SCI_WORDSTARTPOSITION, SCI_GETSTYLEAT, SCI_GETSTYLEAT}));

    Open("x\nabc|");
    Type("d");
    EXPECT_EQ(asked(), (std::vector<UINT>{SCI_PRIVATELEXERCALL, SCI_AUTOCACTIVE, SCI_GETCURRENTPOS, SCI_LINEFROMPOSITION,
                           SCI_POSITIONFROMLINE, SCI_GETLINESTATE, SCI_WORDSTARTPOSITION, SCI_GETSTYLEAT,
                           SCI_GETSTYLEAT}));
    EXPECT_EQ(host.Last(SCI_GETLINESTATE)->wParam, 0u) << "the line before the caret's";
}

// With a list open the editor narrows it as the user types; only ">" closes it,
// and a space runs the whole analysis.
TEST_F(CharAdded, AnOpenListIsLeftToTheEditorButForGreaterThanAndSpace) {
    Open("<cfquery|>");
    host.autoCompletionActive = true;
    Type("n");
    EXPECT_EQ(host.Cancels(), 0);
    // Only the questions for the document and whether a list is open.
    EXPECT_EQ(ViewMessages(SCI_PRIVATELEXERCALL), 1);
    EXPECT_EQ(ViewMessages(SCI_AUTOCACTIVE), 1);
    EXPECT_EQ(ViewMessages(), 2);

    Open("<cfquery|>");
    host.autoCompletionActive = true;
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(Lists()[0].rfind("blockfactor= ", 0), 0u);
}

// A list of someone else's (here the editor's own) keeps the rule of an open list.
TEST_F(CharAdded, GreaterThanWithAListOpenCancelsItAndKeepsTheMark) {
    Open("<p>|");
    Type("<c");
    ASSERT_TRUE(MarkArmed());
    host.autoCompletionActive = true;
    host.autoCompletionEntries = {"cfx>"};
    host.autoCompletionStart = host.caret;
    host.autoCompletionTyped = 1;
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

// Up to 14 characters after "<" offer tag names, more offer nothing,
// whether or not the user closed the list in between.
TEST_F(CharAdded, TagNamesUpToFourteenCharactersAfterTheMark) {
    const struct {
        int characters;
        bool offers;
    } cases[] = {{13, true}, {14, true}, {15, false}};
    for (const auto &c : cases) {
        Open("x |");
        Type("<");
        for (int i = 1; i < c.characters; ++i) {
            host.autoCompletionActive = false;
            Type("d");
        }
        host.autoCompletionActive = false;
        host.ClearRecord();
        Type("d");
        EXPECT_TRUE(MarkArmed()) << c.characters;
        if (!c.offers) {
            EXPECT_TRUE(Lists().empty()) << c.characters;
            continue;
        }
        ASSERT_EQ(Lists().size(), 1u) << c.characters;
        EXPECT_EQ(host.Last(SCI_AUTOCSHOW)->wParam, static_cast<WPARAM>(c.characters));
    }
}

// "(" reaches the call tip only inside cfscript or an expression tag. The
// word "x" names no built-in function, so the handler goes on to the mark,
// which offers tag names: proof that the tip was asked for and declined.
TEST_F(CharAdded, ParenthesisAfterAnUnknownNameGoesOnToTheOtherOffers) {
    Open("<cfset a = |");
    Type("<x(");
    EXPECT_TRUE(host.CallTips().empty());
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastListOf(2, ShippedSet(0));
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
