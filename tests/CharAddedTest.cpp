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
    EXPECT_EQ(host.LastSent(SCI_AUTOCSHOW).window, FakeHost::Window::SecondView);
    EXPECT_EQ(host.LastSent(SCI_GETCURRENTPOS).window, FakeHost::Window::SecondView);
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
    EXPECT_EQ(host.LastSent(SCI_GETLINESTATE).wParam, 0u) << "the line before the caret's";
}

// A list that is not ours (here one opened by hand, as the editor's word
// completion opens its own) is left alone where we offer nothing, and gives
// way to an offer of ours.
TEST_F(CharAdded, AnotherListIsLeftAloneWhereWeOfferNothing) {
    Open("<cfquery|>");
    host.autoCompletionActive = true;
    host.autoCompletionEntries = {"nothing"};
    host.autoCompletionStart = host.caret;
    Type("n");
    EXPECT_EQ(host.Cancels(), 0);
    EXPECT_TRUE(Lists().empty());
    EXPECT_TRUE(host.autoCompletionActive);

    Open("<cfquery|>");
    host.autoCompletionActive = true;
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(Lists()[0].rfind("blockfactor= ", 0), 0u);
}

// The ">" that ends a tag name clears the mark; a list that is not ours is
// left to the editor, which hides it when no entry goes on with the ">".
TEST_F(CharAdded, GreaterThanWithAnotherListOpenEndsTheTagName) {
    Open("<p>|");
    Type("<c");
    ASSERT_TRUE(MarkArmed());
    host.autoCompletionActive = true;
    host.autoCompletionEntries = {"cfx>"};
    host.autoCompletionStart = host.caret;
    host.autoCompletionTyped = 1;
    host.autoCompletionSeparator = ' ';
    host.ClearRecord();
    Type(">");
    EXPECT_EQ(host.Cancels(), 0);
    EXPECT_FALSE(MarkArmed());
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
        // One letter after "<" offers the tag names, as the editor's word list would come then.
        MarkCase{"x |", "<d", true, 1},
        MarkCase{"x |", "<1", true, 0},
        MarkCase{"x |", "<di", true, 1},
        // In cfscript a "<" is a comparison unless a "/" follows.
        MarkCase{"<cfscript>\n|", "<a", false, 0},
        MarkCase{"<cfscript>\n|", "<a b", false, 0},
        MarkCase{"<cfscript>\n|", "</", true, 1},
        // A character typed before anything else leaves the mark cleared.
        MarkCase{"x |", "d", false, 0},
        // Inside a ColdFusion tag the style gate ends the handling first,
        // whatever follows the caret.
        MarkCase{"<cfloop index=\"i\" |>", "<", false, 0},
        MarkCase{"<cfloop index=\"i\" |", "<", false, 0},
        // The body of an expression tag is code, styled as text: there the
        // mark is armed before the tag's ">" as at the end of the line.
        MarkCase{"<cfset a = 1|>", "<", true, 0},
        MarkCase{"<cfset a = 1|\n", "<", true, 0}));

// Up to 14 characters after "<" offer tag names, more offer nothing,
// whether or not the user closed the list in between.
TEST_F(CharAdded, TagNamesUpToFourteenCharactersAfterTheMark) {
    const std::string name = "cfexchangecalendar";
    const struct {
        int characters;
        bool offers;
    } cases[] = {{13, true}, {14, true}, {15, false}};
    for (const auto &c : cases) {
        Open("x |");
        Type("<");
        for (int i = 0; i + 1 < c.characters; ++i) {
            host.autoCompletionActive = false;
            Type(std::string(1, name[i]));
        }
        host.autoCompletionActive = false;
        host.ClearRecord();
        Type(std::string(1, name[c.characters - 1]));
        EXPECT_TRUE(MarkArmed()) << c.characters;
        if (!c.offers) {
            EXPECT_TRUE(Lists().empty()) << c.characters;
            continue;
        }
        ASSERT_EQ(Lists().size(), 1u) << c.characters;
        EXPECT_EQ(host.LastSent(SCI_AUTOCSHOW).wParam, static_cast<WPARAM>(c.characters));
    }
}

// "(" reaches the call tip only inside cfscript or an expression tag. The
// word "x" names no built-in function, so the handler goes on to the mark,
// which reads the characters after the "<" for the tag names: proof that the
// tip was asked for and declined. No tag name holds "(", so no list comes.
TEST_F(CharAdded, ParenthesisAfterAnUnknownNameGoesOnToTheOtherOffers) {
    Open("<cfset a = |");
    Type("<x");
    host.ClearRecord();
    Type("(");
    EXPECT_TRUE(host.CallTips().empty());
    EXPECT_TRUE(Lists().empty());
    int markReads = 0;
    for (const FakeHost::Message &sent : host.Messages())
        markReads += sent.message == SCI_GETCHARAT && sent.wParam == static_cast<WPARAM>(thePlugin.pendingTagOpen->position);
    EXPECT_GE(markReads, 1);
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
