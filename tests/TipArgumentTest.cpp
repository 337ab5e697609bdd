// A call tip of ours follows its call: the parameter the caret is in is
// highlighted, the highlight moves on at the call's own commas, and the tip
// goes when the call's ")" is typed or the caret leaves the call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assist/TipArgument.h"
#include "tests/support/AssistHarness.h"

namespace {

TEST(TipParameterSpans, EachParameterWithItsBracketsWithoutTheSeparator) {
    struct Case {
        const char *tip;
        std::vector<std::string> parameters;
    };
    const Case cases[] = {
        {"String ArrayToList(Array array, [String delimiter])", {"Array array", "[String delimiter]"}},
        {"Numeric Len(Object object)", {"Object object"}},
        {"DateTime Now", {}},
        {"String F(Any a", {}},  // cut off: no closing parenthesis
        {"Any F(Any a, Any b, Any c, Any d, Any e, Any f, Any g, Any h, Any i, Any j)",
         {"Any a", "Any b", "Any c", "Any d", "Any e", "Any f", "Any g", "Any h", "Any i", "Any j"}},
    };
    for (const Case &c : cases) {
        int starts[tipParameterRoom], ends[tipParameterRoom];
        const int count = TipParameterSpans(c.tip, starts, ends);
        std::vector<std::string> found;
        for (int i = 0; i < count; ++i)
            found.push_back(std::string(c.tip + starts[i], c.tip + ends[i]));
        EXPECT_EQ(found, c.parameters) << c.tip;
    }
}

TEST(ArgumentIndex, CommasAtTheCallsOwnDepthOnly) {
    struct Case {
        const char *call;
        int index;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 0},
        {"a, ", 1},
        {"a, b, c", 2},
        {"f(a, b), ", 1},            // a nested call's commas
        {"\"a,b\", ", 1},             // in a string
        {"'a,b', 'c", 1},             // in a single-quoted string, still open
        {"\"say \"\"hi, you\"\"\", ", 1},  // doubled quotes
        {"[1, 2], {a: 1, b: 2}, ", 2},  // brackets and braces
        {"a)", -1},                   // the call's own ")"
        {"f(a))", -1},
        {"a]", -1},                   // a bracket it never opened
        {"\")\"", 0},                 // a ")" in a string
        {"a,\n  b", 1},               // over lines
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArgumentIndex(c.call, static_cast<int>(std::strlen(c.call))), c.index) << c.call;
}

class TipArgument : public AssistTest {
protected:
    void TearDown() override {
        ForgetTrackedTip();
        AssistTest::TearDown();
    }
    // The text of the tip its highlight covers now.
    std::string Highlighted() const { return host.CallTipHighlight(); }
};

const char arrayToList[] = "String ArrayToList(Array array, [String delimiter])";

TEST_F(TipArgument, TheHighlightMovesOnAtEachCommaOfTheCall) {
    Open("<cfset x = |>");
    Type("arrayToList(");
    ASSERT_TRUE(host.callTipActive);
    ASSERT_EQ(host.callTipText, arrayToList);
    EXPECT_EQ(Highlighted(), "Array array");
    Type("myArray");
    EXPECT_EQ(Highlighted(), "Array array");
    Type(", ");
    EXPECT_EQ(Highlighted(), "[String delimiter]") << "an optional parameter with its brackets";
    Type("\";\"");
    EXPECT_EQ(Highlighted(), "[String delimiter]");
    Type(", ");
    EXPECT_EQ(Highlighted(), "") << "past the last parameter nothing is highlighted";
    EXPECT_TRUE(host.callTipActive);
}

TEST_F(TipArgument, NestedCallsStringsAndBracketsKeepTheArgument) {
    Open("<cfset x = |>");
    Type("arrayToList(");
    Type("[1, 2, 3]");
    EXPECT_EQ(Highlighted(), "Array array");
    Type(", \"a,b\"");
    EXPECT_EQ(Highlighted(), "[String delimiter]");
}

TEST_F(TipArgument, TheCallsClosingParenthesisHidesTheTip) {
    Open("<cfset x = |>");
    Type("len(");
    ASSERT_TRUE(host.callTipActive);
    Type("(a + b) * 2");
    EXPECT_TRUE(host.callTipActive) << "a bracket's own parenthesis closes nothing";
    Type(")");
    EXPECT_FALSE(host.callTipActive);
    EXPECT_EQ(host.Sent(SCI_CALLTIPCANCEL), 1);
}

TEST_F(TipArgument, TheCaretLeavingTheCallHidesTheTip) {
    Open("<cfset x = |>");
    Type("arrayToList(a, b");
    ASSERT_TRUE(host.callTipActive);
    const int parenthesis = static_cast<int>(std::string("<cfset x = arrayToList").size());
    host.MoveCaret(parenthesis + 2);  // back into the first argument, after its "a"
    EXPECT_EQ(Highlighted(), "Array array");
    host.MoveCaret(parenthesis);      // before the "("
    EXPECT_FALSE(host.callTipActive);
}

TEST_F(TipArgument, ATipThatIsNotOursIsLeftAlone) {
    Open("<cfset x = |>");
    Type("len(");
    ASSERT_TRUE(host.callTipActive);
    // The editor hid it (a click) and someone else shows one elsewhere.
    host.HideCallTip();
    host.ClearRecord();
    Type("a)");
    EXPECT_EQ(host.Sent(SCI_CALLTIPCANCEL), 0);
    EXPECT_EQ(host.Sent(SCI_CALLTIPSETHLT), 0);
}

TEST_F(TipArgument, NothingIsAskedWhileNoTipOfOursIsShown) {
    Open("<cfset x = |>");
    Type("a, b)");
    EXPECT_EQ(host.Sent(SCI_CALLTIPACTIVE), 0);
}

}  // namespace
