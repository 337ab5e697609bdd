// The menu command that shows at the caret what typing there offers: the
// tip of the call the caret is in, else the list for the place, over any
// list that is open; and the function names and tips inside "#" expressions
// of page text, whatever follows the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/AssistSettings.h"
#include "plugin/PluginMenu.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"

namespace {

class ShowOfferCommand : public AssistTest {
protected:
    void TearDown() override {
        thePlugin.assist.tips.Forget();
        thePlugin.assist.settings = AssistSettings();
        AssistTest::TearDown();
    }
    void RunCommand() { host.RunMenuCommand(menuShowOffer); }
    bool ListHolds(const std::string &entry) const {
        if (Lists().empty())
            return false;
        // Function names come in their own capitals.
        for (const std::string &word : WordsOf(Lists().back()))
            if (Capitals(word) == Capitals(entry))
                return true;
        return false;
    }
    std::string Highlighted() const {
        return host.callTipText.substr(static_cast<size_t>(host.callTipHighlightStart),
            static_cast<size_t>(host.callTipHighlightEnd - host.callTipHighlightStart));
    }
};

TEST_F(ShowOfferCommand, TheTipOfTheCallTheCaretIsIn) {
    struct Case {
        const char *what;
        const char *page;
        const char *tip;          // "" for none
        const char *highlighted;  // the parameter the caret is in
    };
    const Case cases[] = {
        {"first argument", "<cfset x = arrayToList(|)>", "String ArrayToList(Array array, [String delimiter])",
         "Array array"},
        {"second argument", "<cfset x = arrayToList(a, |)>", "String ArrayToList(Array array, [String delimiter])",
         "[String delimiter]"},
        {"the innermost call", "<cfset x = arrayToList(len(|), b)>", "Numeric Len(Object object)", "Object object"},
        {"a bracket inside the call", "<cfset x = len([1, |])>", "Numeric Len(Object object)", "Object object"},
        {"cfscript", "<cfscript>\nx = uCase(\"a\" & |);\n</cfscript>", "String UCase(String string)",
         "String string"},
        {"# expression", "<cfoutput>\n<p>#dateFormat(now(), |)#</p>\n</cfoutput>",
         "String DateFormat(DateTime date, [String mask])", "[String mask]"},
        {"cfreturn", "<cfreturn uCase(|)>", "String UCase(String string)", "String string"},
        {"after the call's )", "<cfset x = len(a)|>", "", ""},
        {"no function", "<cfset x = (a + |)>", "", ""},
        {"page text", "<p>len(|)</p>", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        thePlugin.assist.tips.Forget();
        host.HideCallTip();
        Open(c.page);
        RunCommand();
        if (*c.tip) {
            ASSERT_TRUE(host.callTipActive);
            EXPECT_EQ(host.callTipText, c.tip);
            EXPECT_EQ(Highlighted(), c.highlighted);
        } else {
            EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0) << host.callTipText;
        }
    }
}

// The calls around the innermost are followed beneath it: closing it brings
// the outer call's tip back.
TEST_F(ShowOfferCommand, TheCallsAroundComeBackInTurn) {
    Open("<cfset x = dateFormat(now(|>");
    RunCommand();
    ASSERT_TRUE(host.callTipActive);
    EXPECT_EQ(host.callTipText, "DateTime Now");
    Type(")");
    EXPECT_EQ(host.callTipText, "String DateFormat(DateTime date, [String mask])");
    Type(", ");
    EXPECT_EQ(Highlighted(), "[String mask]");
}

TEST_F(ShowOfferCommand, NoTipWhileCallTipsAreOff) {
    thePlugin.assist.settings.callTips = false;
    Open("<cfset x = arrayToList(|)>");
    RunCommand();
    EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0);
}

// Else the list that the character before the caret brings, as if it had
// just been typed: the tag mark is set as typing the name would have left it.
TEST_F(ShowOfferCommand, TheListForThePlace) {
    struct Case {
        const char *what;
        const char *page;
        const char *entry;  // "" for no list
    };
    const Case cases[] = {
        {"attribute names", "<html>\n<cfquery |\n</html>", "datasource="},
        {"attribute values", "<cffile action=\"|\">", "read\""},
        {"tag names", "<html>\n<cfou|\n</html>", "cfoutput"},
        {"closing tag", "<cfloop index=\"i\" from=\"1\" to=\"3\">\n</|\n", "cfloop>"},
        {"cfscript keywords", "<cfscript>\nret|\n</cfscript>", "return"},
        {"query keywords", "<cfquery name=\"q\" datasource=\"d\">\n sel|\n</cfquery>", "SELECT"},
        {"function names in a # expression", "<cfoutput>\n<p>#dateF|</p>\n</cfoutput>", "dateformat"},
        {"a word in page text", "<p>cfou|</p>", ""},
        {"the document's start", "|<p></p>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.page);
        RunCommand();
        if (*c.entry) {
            ASSERT_FALSE(Lists().empty());
            EXPECT_TRUE(ListHolds(c.entry)) << Lists().back().substr(0, 80);
            EXPECT_TRUE(host.autoCompletionActive);
        } else {
            EXPECT_TRUE(Lists().empty()) << Lists().back();
        }
    }
}

// Whatever list is open (the editor's word list here) gives way to ours.
TEST_F(ShowOfferCommand, OursReplacesAnOpenList) {
    Open("<html>\n<cfou|\n</html>");
    host.autoCompletionActive = true;
    host.autoCompletionEntries = {"cfouter"};
    RunCommand();
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_TRUE(ListHolds("cfoutput"));
    EXPECT_GE(host.Cancels(), 1);
}

TEST_F(ShowOfferCommand, NothingInADocumentOfAnotherLanguage) {
    Open("<cfset x = arrayToList(|)>");
    host.lexer = nullptr;
    RunCommand();
    EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0);
    EXPECT_TRUE(Lists().empty());
}

// Typed inside a "#" expression of page text, a function's name offers the
// function names and its "(" the tip, with text after the caret.
TEST_F(ShowOfferCommand, TypingInsideAHashExpressionOffersFunctions) {
    const char *const pages[] = {
        "<cfoutput>\n<p>|</p>\n</cfoutput>",
        "<cfoutput><p>|</p></cfoutput>",
        "<cfparam name=\"a\" default=\"|\">",
    };
    for (const char *page : pages) {
        SCOPED_TRACE(page);
        thePlugin.assist.tips.Forget();
        Open(page);
        Type("#dateF");
        EXPECT_TRUE(ListHolds("dateformat")) << (Lists().empty() ? "no list" : Lists().back().substr(0, 80));
        Type("ormat(");
        ASSERT_TRUE(host.callTipActive);
        EXPECT_EQ(host.callTipText, "String DateFormat(DateTime date, [String mask])");
    }
    thePlugin.assist.tips.Forget();
    Open("<p>|</p>");
    Type("#dateFormat(");
    EXPECT_TRUE(Lists().empty()) << "outside cfoutput a \"#\" is text";
    EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0);
}

}  // namespace
