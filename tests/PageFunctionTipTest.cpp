// Call tips for the page's own functions, typed in the fake host with the
// lexer styling as the user types: the tip text from the definition, above
// or below the call, the highlight following the arguments, the choice
// against a built-in of the same name, and the names in the cfscript list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assist/PageFunctionTip.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"

namespace {

class PageFunctionTip : public AssistTest {
protected:
    void TearDown() override {
        thePlugin.assist.tips.Forget();
        AssistTest::TearDown();
    }
    // The tip shown after typing text at the caret of page; "" for none.
    std::string TipAfter(const std::string &page, const std::string &text) {
        thePlugin.assist.tips.Forget();
        Open(page);
        Type(text);
        return host.callTipActive ? host.callTipText : std::string();
    }
};

const char tagFunctions[] =
    "<cffunction name=\"getTotal\" returntype=\"numeric\">\n"
    "  <cfargument name=\"withTax\" type=\"boolean\" required=\"true\">\n"
    "  <cfargument name=\"rate\" type=\"numeric\" default=\"0.2\">\n"
    "</cffunction>\n";

TEST_F(PageFunctionTip, ShowsTheDefinitionOfTheFunctionCalled) {
    struct Case {
        const char *what;
        std::string page;
        const char *typed;
        const char *tip;
    };
    const Case cases[] = {
        {"tag form, called in cfset", std::string(tagFunctions) + "<cfset t = |>\n", "gettotal(",
         "numeric getTotal(boolean withTax, [numeric rate])"},
        {"tag form, defined below the call", "<cfset t = |>\n" + std::string(tagFunctions), "getTotal(",
         "numeric getTotal(boolean withTax, [numeric rate])"},
        {"script form in cfscript", "<cfscript>\nstring function label(required string text, n = 1) {}\nx = |\n</cfscript>\n",
         "label(", "string label(string text, [any n])"},
        {"script component, method through this", "component {\n  function run() { this.|; }\n  private void function step(a) {}\n}\n",
         "step(", "void step([any a])"},
        {"no arguments", "<cfscript>\nfunction ping() {}\nping|\n</cfscript>\n", "(", "any ping()"},
        {"a built-in name in a plain call stays the built-in", "<cfscript>\nfunction len(a) {}\nx = |\n</cfscript>\n",
         "len(", "Numeric Len(Object object)"},
        {"a method through a receiver shadows the built-in", "<cfscript>\nfunction len(a) {}\nx = this.|\n</cfscript>\n",
         "len(", "any len([any a])"},
        {"a receiver's method the page does not define keeps the built-in member tip",
         "<cfscript>\nx = arr.|\n</cfscript>\n", "len(", "\x01 1 of 2 \x02 Numeric someArray.len [CF 3+, Lucee]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TipAfter(c.page, c.typed), c.tip) << c.what;
}

// A list open at the "(" (the definition's name is a word of the page, and
// another word goes on from it) does not keep the tip away.
TEST_F(PageFunctionTip, AnOpenWordListGivesWayAtTheParenthesis) {
    Open("<cfscript>\nfunction renderInvoice(id) {}\ny = renderInvoiceTotal;\nx = |\n</cfscript>\n");
    Type("renderInvoice");
    ASSERT_FALSE(host.EditorWordLists().empty());
    ASSERT_TRUE(host.autoCompletionActive);
    Type("(");
    EXPECT_EQ(host.callTipText, "any renderInvoice([any id])");
    EXPECT_TRUE(host.callTipActive);
    EXPECT_FALSE(host.autoCompletionActive);
}

TEST_F(PageFunctionTip, NoTipForWhatOnlyLooksLikeADefinition) {
    const char *const pages[] = {
        "<!--- <cffunction name=\"hidden\"> --->\n<cfset x = |>\n",
        "<cfscript>\n// function hidden() {}\nx = |\n</cfscript>\n",
        "<cfscript>\ns = \"function hidden() {}\";\nx = |\n</cfscript>\n",
        "<script>function hidden() {}</script>\n<cfset x = |>\n",
    };
    for (const char *page : pages)
        EXPECT_EQ(TipAfter(page, "hidden("), "") << page;
}

TEST_F(PageFunctionTip, TheHighlightFollowsTheArguments) {
    Open(std::string(tagFunctions) + "<cfset t = |>\n");
    Type("getTotal(");
    ASSERT_TRUE(host.callTipActive);
    EXPECT_EQ(host.CallTipHighlight(), "boolean withTax");
    Type("true, ");
    EXPECT_EQ(host.CallTipHighlight(), "[numeric rate]");
    Type("0.1)");
    EXPECT_FALSE(host.callTipActive) << "the call's ) hides the tip";
}

// Where the editor's own word completion is off (with it on, its list of
// the document's words, which holds these names too, comes first).
TEST_F(PageFunctionTip, TheNamesJoinTheCfscriptKeywords) {
    host.wordCompletion = false;
    Open("<cfscript>\nfunction renderInvoice() {}\nfunction retryLater() {}\n|\n</cfscript>\n");
    Type("ren");
    ASSERT_FALSE(Lists().empty()) << "a page name alone starts the list";
    const std::vector<std::string> entries = WordsOf(Lists().back());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "renderInvoice"), entries.end());
    EXPECT_TRUE(EveryEntryIsFound(Lists().back()));

    Open("<cfscript>\nfunction retryLater() {}\n|\n</cfscript>\n");
    Type("ret");
    ASSERT_FALSE(Lists().empty());
    const std::vector<std::string> joined = WordsOf(Lists().back());
    EXPECT_NE(std::find(joined.begin(), joined.end(), "retryLater"), joined.end());
    EXPECT_NE(std::find(joined.begin(), joined.end(), "return"), joined.end());
    EXPECT_TRUE(EveryEntryIsFound(Lists().back()));
}

TEST(PageFunctionTipText, ArgumentsUpToTheCapacity) {
    PageDefinition function;
    function.name = "f";
    for (const char *name : {"alpha", "beta", "gamma"}) {
        PageArgument argument;
        argument.name = name;
        argument.type = "string";
        argument.required = name[0] == 'a';
        function.arguments.push_back(argument);
    }
    const std::string whole = "any f(string alpha, [string beta], [string gamma])";
    struct Case {
        size_t capacity;
        std::string text;
    };
    const Case cases[] = {
        {1024, whole},
        {whole.size() + 1, whole},
        {whole.size(), "any f(string alpha, [string beta])"},
        {20, "any f(string alpha)"},
        {19, "any f()"},
        {8, "any f()"},
        {7, "any f"},
        {6, "any f"},
        {5, ""},
        {0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageFunctionTipText(function, c.capacity), c.text) << c.capacity;
}

}  // namespace
