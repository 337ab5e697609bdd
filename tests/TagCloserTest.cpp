// Closing tags as the user types, with the switch on: the ">" that ends an
// opening tag with content gets its closing tag after the caret; a void or
// self-closed tag, a closing tag, and a ">" in a comment, string or
// expression get nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/AssistSettings.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"

namespace {

class TagCloser : public AssistTest {
protected:
    void SetUp() override {
        AssistTest::SetUp();
        thePlugin.assist.settings.closeTags = true;
    }
    void TearDown() override {
        thePlugin.assist.settings = AssistSettings();
        AssistTest::TearDown();
    }
    // The document with "|" at the caret.
    std::string WithCaret() const {
        std::string text = host.document.Text();
        return text.insert(static_cast<size_t>(host.caret), "|");
    }
};

struct CloseCase {
    const char *open;   // fixture with "|"
    const char *typed;
    const char *after;  // the document after typing, with "|" at the caret
};

TEST_F(TagCloser, OpeningTagsWithContentGetTheirClosingTag) {
    // The closing name keeps the case that was typed, as DIV shows, and a tag begun on an earlier
    // line still gets its closing tag.
    const CloseCase cases[] = {
        {"|", "<div>", "<div>|</div>"},
        {"<p>|\n", "<DIV class=\"a b\">", "<p><DIV class=\"a b\">|</DIV>\n"},
        {"|", "<cfoutput>", "<cfoutput>|</cfoutput>"},
        {"|", "<cfif x gt 1>", "<cfif x gt 1>|</cfif>"},
        {"|", "<cfquery name=\"q\" datasource=\"#dsn#\">", "<cfquery name=\"q\" datasource=\"#dsn#\">|</cfquery>"},
        {"|", "<a href=\"x.cfm?a=1&b=2\">", "<a href=\"x.cfm?a=1&b=2\">|</a>"},
        {"|", "<div\n  class=\"x\">", "<div\n  class=\"x\">|</div>"},
        {"<ul>\n|\n</ul>", "<li>", "<ul>\n<li>|</li>\n</ul>"},
    };
    for (const CloseCase &c : cases) {
        Open(c.open);
        Type(c.typed);
        EXPECT_EQ(WithCaret(), c.after) << c.typed;
    }
}

TEST_F(TagCloser, NothingForVoidSelfClosedClosingOrQuotedTags) {
    const CloseCase cases[] = {
        {"|", "<br>", "<br>|"},
        {"|", "<input type=\"text\">", "<input type=\"text\">|"},
        {"|", "<source src=\"a.mp4\">", "<source src=\"a.mp4\">|"},
        {"|", "<cfset x = 1>", "<cfset x = 1>|"},
        {"|", "<cfelse>", "<cfelse>|"},
        {"|", "<div/>", "<div/>|"},
        {"<div>|", "</div>", "<div></div>|"},
        {"|", "<!DOCTYPE html>", "<!DOCTYPE html>|"},
        {"|", "<div title=\"a>", "<div title=\"a>|"},
        {"|", "<td title='x > y'>", "<td title='x > y'>|"},  // the lexer ends the tag at the first ">"
        {"|", "<!-- <div>", "<!-- <div>|"},
        {"|", "<!--- <div>", "<!--- <div>|"},
        {"<cfset x = \"|\">", "<b>", "<cfset x = \"<b>|\">"},
        {"<cfoutput>|</cfoutput>", "#a<b>", "<cfoutput>#a<b>|</cfoutput>"},
        {"<cfscript>\n|\n</cfscript>", "if (a <b>", "<cfscript>\nif (a <b>|\n</cfscript>"},
        {"|", "a > b", "a > b|"},
    };
    for (const CloseCase &c : cases) {
        Open(c.open);
        Type(c.typed);
        EXPECT_EQ(WithCaret(), c.after) << c.typed;
        EXPECT_EQ(host.Sent(SCI_REPLACETARGET) + host.Sent(SCI_INSERTTEXT), 0) << c.typed;
    }
}

TEST_F(TagCloser, OffByDefault) {
    thePlugin.assist.settings = AssistSettings();
    Open("|");
    Type("<div>");
    EXPECT_EQ(WithCaret(), "<div>|");
}

TEST_F(TagCloser, TheClosingTagIsOneUndoStepOfItsOwn) {
    Open("<p>|\n");
    Type("<div>");
    ASSERT_EQ(WithCaret(), "<p><div>|</div>\n");
    host.Undo();
    EXPECT_EQ(WithCaret(), "<p><div>|\n");
    host.Undo();
    EXPECT_EQ(WithCaret(), "<p>|\n");
}

// Played back, the recorded ">" reaches the handler again and gets its
// closing tag there; a recorded insertion would add a second one at the
// place it was recorded at.
TEST_F(TagCloser, AMacroPlayedBackClosesEachReplayedTagOnce) {
    Open("<p>|\n");
    host.recordingMacro = true;
    Type("<div>");
    host.recordingMacro = false;
    ASSERT_EQ(WithCaret(), "<p><div>|</div>\n");
    host.PlayMacro();
    EXPECT_EQ(WithCaret(), "<p><div><div>|</div></div>\n");
    host.MoveCaret(static_cast<int>(host.document.Text().size()));
    host.PlayMacro();
    EXPECT_EQ(WithCaret(), "<p><div><div></div></div>\n<div>|</div>");
}

// The editor types the ">" at every caret of a multiple or rectangular
// selection and tells of it once: every caret whose ">" ends an opening tag
// with content gets that tag's closing tag, the others nothing, and one
// undo takes them all back.
TEST_F(TagCloser, EveryCaretOfAMultipleSelectionGetsItsOwnClosingTag) {
    Open("<ul>|\n<b>\n<br>\n<p title=\"a>\n");
    host.otherCarets = {8, 13, 26};
    host.NotifyCharAdded('>');
    EXPECT_EQ(WithCaret(), "<ul>|</ul>\n<b></b>\n<br>\n<p title=\"a>\n");
    EXPECT_EQ(host.otherCarets, (std::vector<int>{13, 22, 35})) << "each before its closing tag";
    host.Undo();
    EXPECT_EQ(host.document.Text(), "<ul>\n<b>\n<br>\n<p title=\"a>\n");
}

TEST_F(TagCloser, StylesStayTheLexers) {
    Open("<cfoutput>\n|\n</cfoutput>");
    Type("<table><tr><td class=\"x\">#a#");
    // Copies the text after typing, inserted closing tags included, so styling it whole in a new
    // document shows any style that the step-by-step edits left stale.
    MemoryDocument fresh(host.document.Text());
    LexWhole(*lexer, fresh);
    EXPECT_EQ(host.document.Styles(), fresh.Styles());
}

}  // namespace
