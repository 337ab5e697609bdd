// A call tip of ours follows its call: the parameter the caret is in is
// highlighted, the highlight moves on at the call's own commas, and the tip
// goes when the call's ")" is typed or the caret leaves the call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assist/TipArgument.h"
#include "plugin/PluginObjects.h"
#include "platform/LexAccessor.h"
#include "tests/support/MemoryDocument.h"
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

// The double-byte code pages whose second bytes include brackets: each
// range of first bytes, and a character whose second byte is one.
struct DoubleByteCase {
    int codePage;
    std::vector<std::pair<unsigned char, unsigned char>> leadBytes;
    const char *character;
};

const DoubleByteCase doubleByteCases[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, "\x83\x7D"},  // Shift-JIS katakana ma: "}" second
    {936, {{0x81, 0xFE}}, "\x81\x5D"},                // GBK: "]" second
    {950, {{0x81, 0xFE}}, "\xA4\x7B"},                // Big5: "{" second
};

void UseCodePage(MemoryDocument &document, const DoubleByteCase &c) {
    document.SetCodePage(c.codePage);
    document.SetLeadBytes(c.leadBytes[0].first, c.leadBytes[0].second);
    for (size_t i = 1; i < c.leadBytes.size(); ++i)
        document.AddLeadBytes(c.leadBytes[i].first, c.leadBytes[i].second);
}

TEST(ArgumentIndex, ADoubleByteCharacterIsReadWhole) {
    for (const DoubleByteCase &c : doubleByteCases) {
        MemoryDocument document("", c.codePage);
        UseCodePage(document, c);
        const LexAccessor leadBytes(&document);
        const std::string call = std::string("\"a\", ") + c.character + ", x";
        EXPECT_EQ(ArgumentIndex(call.data(), static_cast<int>(call.size()), &leadBytes), 2) << c.codePage;
        const std::string closed = std::string(c.character) + ")";
        EXPECT_EQ(ArgumentIndex(closed.data(), static_cast<int>(closed.size()), &leadBytes), -1) << c.codePage;
        // Read byte by byte, the second byte would close or open a bracket.
        EXPECT_NE(ArgumentIndex(call.data(), static_cast<int>(call.size())), 2) << c.codePage;
    }
}

TEST(OpenParentheses, TheParenthesesStillOpenOutermostFirst) {
    struct Case {
        const char *text;
        std::vector<int> open;
    };
    const Case cases[] = {
        {"", {}},
        {"f(a", {1}},
        {"f(g(a), h(", {1, 9}},
        {"f(a) + g(", {8}},
        {"f([a, (b", {1, 6}},              // a square bracket is no call
        {"f(\"(\", '(', ", {1}},           // nor a parenthesis in a string
        {"a) + f(", {6}},                  // closes what the text does not hold
        {"f(a, b)", {}},
        {"a(b(c(d(e(f(g(h(i(j(", {5, 7, 9, 11, 13, 15, 17, 19}},  // the innermost eight
    };
    for (const Case &c : cases) {
        int positions[tipNestingRoom];
        const int count = OpenParentheses(c.text, static_cast<int>(std::strlen(c.text)), nullptr, positions,
                                          tipNestingRoom);
        EXPECT_EQ(std::vector<int>(positions, positions + count), c.open) << c.text;
    }
}

class TipArgument : public AssistTest {
protected:
    void TearDown() override {
        thePlugin.assist.tips.Forget();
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

// After a call inside another is closed, the outer call's tip comes back,
// its highlight on the argument the caret is in.
TEST_F(TipArgument, TheOuterCallsTipComesBackAfterANestedCall) {
    Open("<cfset x = |>");
    Type("dateFormat(now(");
    ASSERT_TRUE(host.callTipActive);
    EXPECT_EQ(host.callTipText, "DateTime Now");
    Type(")");
    ASSERT_TRUE(host.callTipActive) << "the outer call's tip is back once the inner one is closed";
    EXPECT_EQ(host.callTipText, "String DateFormat(DateTime date, [String mask])");
    ASSERT_NE(host.Last(SCI_CALLTIPSHOW), nullptr);
    EXPECT_EQ(host.Last(SCI_CALLTIPSHOW)->wParam, std::string("<cfset x = dateFormat(").size()) << "under its call";
    EXPECT_EQ(Highlighted(), "DateTime date");
    Type(", ");
    EXPECT_EQ(Highlighted(), "[String mask]");
    Type("\"yyyy\")");
    EXPECT_FALSE(host.callTipActive);
}

TEST_F(TipArgument, EachCallAroundTheCaretComesBackInTurn) {
    Open("<cfset x = |>");
    Type("arrayToList(listToArray(uCase(");
    EXPECT_EQ(host.callTipText, "String UCase(String string)");
    Type("s), \",\"");
    EXPECT_EQ(host.callTipText.substr(0, 18), "Array ListToArray(");
    EXPECT_EQ(Highlighted(), "[String delimiters]");
    Type(")");
    EXPECT_EQ(host.callTipText, arrayToList);
    EXPECT_EQ(Highlighted(), "Array array");
    Type(")");
    EXPECT_FALSE(host.callTipActive);
}

TEST_F(TipArgument, TheCaretMovedOutOfANestedCallBringsTheOuterTipBack) {
    Open("<cfset x = |>");
    Type("arrayToList(a, len(b");
    ASSERT_EQ(host.callTipText, "Numeric Len(Object object)");
    const int outer = static_cast<int>(std::string("<cfset x = arrayToList(").size());
    host.MoveCaret(outer + 1);  // after the "a"
    ASSERT_TRUE(host.callTipActive);
    EXPECT_EQ(host.callTipText, arrayToList);
    EXPECT_EQ(Highlighted(), "Array array");
    host.MoveCaret(outer - 1);  // out of both calls
    EXPECT_FALSE(host.callTipActive);
}

// A tip the user dismissed takes the tips beneath it along.
TEST_F(TipArgument, ADismissedNestedTipBringsNothingBack) {
    Open("<cfset x = |>");
    Type("dateFormat(now(");
    host.HideCallTip();
    host.ClearRecord();
    Type(")");
    EXPECT_FALSE(host.callTipActive);
    EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0);
}

// In a double-byte code page a character's second byte is no bracket: the
// tip stays over it and goes at the call's ")".
TEST_F(TipArgument, DoubleByteCharactersInTheCallKeepTheTip) {
    for (const DoubleByteCase &c : doubleByteCases) {
        SCOPED_TRACE(c.codePage);
        UseCodePage(host.document, c);
        Open("<cfset x = |>");
        Type("len(\"");
        Type(c.character);
        Type("\" & ");
        Type(c.character);
        EXPECT_TRUE(host.callTipActive);
        EXPECT_EQ(Highlighted(), "Object object");
        Type(")");
        EXPECT_FALSE(host.callTipActive);
    }
}

// The same view now shows another document (the tab changed): the tip
// followed was the other document's, and nothing is sent about it.
TEST_F(TipArgument, AnotherDocumentInTheSameViewIsLeftAlone) {
    Open("<cfset x = |>");
    Type("arrayToList(1");
    ASSERT_TRUE(host.callTipActive);
    host.bufferId = 2;
    host.ClearRecord();
    Type(", 2");
    host.MoveCaret(0);
    EXPECT_EQ(host.Sent(SCI_CALLTIPCANCEL), 0);
    EXPECT_EQ(host.Sent(SCI_CALLTIPSETHLT), 0);
    EXPECT_EQ(host.Sent(SCI_CALLTIPACTIVE), 0);
}

TEST_F(TipArgument, NothingIsAskedWhileNoTipOfOursIsShown) {
    Open("<cfset x = |>");
    Type("a, b)");
    EXPECT_EQ(host.Sent(SCI_CALLTIPACTIVE), 0);
}

}  // namespace

// A list shown in a call takes its tip down, as the component shows one of
// the two at a time; the calls go on beneath it, and their tips come back
// once it is gone.
TEST_F(TipArgument, TipsHiddenByAListComeBackAfterIt) {
    Open("<cfset total = 3>\n<cfset stamp = |>\n<p>x</p>\n");
    Type("dateFormat(");
    ASSERT_TRUE(host.callTipActive);
    Type("now");
    ASSERT_TRUE(host.autoCompletionActive) << "the function names over the tip";
    EXPECT_FALSE(host.callTipActive);
    Type("(");
    EXPECT_EQ(host.callTipText, "DateTime Now");
    Type(")");
    ASSERT_TRUE(host.callTipActive) << "the outer call's tip back, though a list took it down";
    EXPECT_EQ(host.callTipText, "String DateFormat(DateTime date, [String mask])");
    Type(", ");
    EXPECT_EQ(Highlighted(), "[String mask]");
}
