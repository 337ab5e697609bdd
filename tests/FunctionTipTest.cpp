// The call tip shown for a typed "(": the name read back from the editor, the
// tip text and its bounds, and the message that shows it at the caret.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assist/AssistState.h"
#include "assist/FunctionTip.h"
#include "reference/FunctionCatalogue.h"
#include "tests/support/FakeHost.h"

namespace {

// Checks the path from a typed "(" to the tip on screen, then the text formatter by itself. In the
// first half a fake host holds the document, ShowFunctionTip reads the name back through editor
// messages, and the tests inspect the messages the host recorded. The second half calls
// FormatFunctionTip without a host, on signatures and buffer sizes chosen to lie just at or beyond
// the limit. The expected tips are arrays and not pointers, so that sizeof gives the exact
// capacity a text needs, terminator included.
const char arrayToListTip[] = "String ArrayToList(Array array, [String delimiter])";
// Ten parameters, followed by the engine note in its own brackets. The note is the last " [" in
// the text, which a test below uses to cut it off.
const char writeDumpTip[] =
    "Void WriteDump(VariableName var, [Boolean expand], [String format], [String hide], [Numeric keys], "
    "[String label], [Boolean metainfo], [String output], [String show], [Boolean showudfs]) [CF 9+, Lucee]";

class FunctionTip : public ::testing::Test {
protected:
    // The document holds text; the caret stands at caret, just after a "(".
    bool Type(const std::string &text, int caret = -1) {
        host.document.SetText(text);
        CaretContext ctx(assist);
        ctx.view = EditorView(host.MainHandle());
        // A negative caret means the end of the text, which is right after the "(" in the cases
        // that leave it out. Zero is a real position, the start of the document.
        ctx.caretPos = caret < 0 ? static_cast<int>(text.size()) : caret;
        // Cleared after the set-up, so the counts and tips a test reads come from ShowFunctionTip
        // alone.
        host.ClearRecord();
        return ShowFunctionTip(ctx);
    }

    FakeHost host;
    AssistState assist;
};

TEST_F(FunctionTip, ShowsTheSignatureOfTheNameBeforeTheParenthesis) {
    // The typed case does not matter, and the tip shows the catalogue's spelling: "ARRAYTOLIST("
    // gives "ArrayToList".
    const std::pair<const char *, const char *> cases[] = {
        {"<cfset x = arraytolist(", arrayToListTip},
        {"ArrayToList(", arrayToListTip},
        {"ARRAYTOLIST(", arrayToListTip},
        {"y=ArrayTOlist(", arrayToListTip},
        {"len(", "Numeric Len(Object object)"},
        {"abs(", "Numeric Abs(Numeric number)"},
        {"now(", "DateTime Now"},  // no parameters, no parentheses
        {"writedump(", writeDumpTip},
        {"spreadsheetsetactivesheetnumber(",
         "Void SpreadsheetSetActiveSheetNumber(VariableName spreadsheetobj, [Numeric number]) [CF only]"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(Type(c.first)) << c.first;
        // Exactly one tip is expected for each call, and the next line may index the list only
        // when there is one.
        ASSERT_EQ(host.CallTips().size(), 1u) << c.first;
        EXPECT_EQ(host.CallTips()[0], c.second);
    }
}

TEST_F(FunctionTip, IsShownAtTheCaretInTheGivenView) {
    // The "(" is at index 14, so the caret is 15. Text follows the caret here, unlike in the cases
    // that end with the parenthesis.
    const std::string text = "<cfset n = len(name)>";
    const int caret = static_cast<int>(text.find('(')) + 1;
    ASSERT_TRUE(Type(text, caret));
    const FakeHost::Message *shown = host.Last(SCI_CALLTIPSHOW);
    // Last gives a null pointer when no such message was sent, so this must stop the test before
    // shown is used.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->window, FakeHost::Window::MainView);
    // Scintilla takes the position of the tip in wParam and its text in lParam.
    EXPECT_EQ(shown->wParam, static_cast<WPARAM>(caret));
    EXPECT_EQ(shown->text, "Numeric Len(Object object)");
}

// The tip is followed, and its engine note written, by the state that the
// caret context carries, and by no other.
TEST_F(FunctionTip, TheStateOfTheContextFollowsTheTipAndNamesTheEngines) {
    // Two states with different engine settings share one host, so a tip registered with the wrong
    // state or formatted with the wrong settings shows up.
    AssistState other;
    other.settings.engine = TargetEngine::Lucee;
    ASSERT_TRUE(Type("writedump("));
    EXPECT_TRUE(assist.tips.Any());
    EXPECT_FALSE(other.tips.Any());
    ASSERT_EQ(host.CallTips().size(), 1u);
    EXPECT_EQ(host.CallTips()[0], writeDumpTip);

    // Type is bound to the fixture's own state, so the steps are repeated by hand for the other
    // one. The caret 10 is the length of "writedump(".
    host.document.SetText("writedump(");
    CaretContext ctx(other);
    ctx.view = EditorView(host.MainHandle());
    ctx.caretPos = 10;
    host.ClearRecord();
    ASSERT_TRUE(ShowFunctionTip(ctx));
    EXPECT_TRUE(other.tips.Any());
    ASSERT_EQ(host.CallTips().size(), 1u);
    // Writing for Lucee alone, a function both engines have needs no note.
    const std::string tip = writeDumpTip;
    // Cutting at the last " [" removes " [CF 9+, Lucee]" and keeps the optional parameters, whose
    // brackets come earlier.
    EXPECT_EQ(host.CallTips()[0], tip.substr(0, tip.rfind(" [")));
}

TEST_F(FunctionTip, ReadsTheNameOneCharacterAtATime) {
    ASSERT_TRUE(Type("#arraytolist("));
    // Eleven is the length of "arraytolist", and one request finds where the word starts.
    EXPECT_EQ(host.Sent(SCI_GETCHARAT), 11);
    EXPECT_EQ(host.Sent(SCI_WORDSTARTPOSITION), 1);
}

TEST_F(FunctionTip, NoTipWithoutACatalogueNameRightBeforeTheParenthesis) {
    // The whole word has to be a key. "arraytolis" is a mere beginning of one, and "my_abs" does
    // not count as "abs" because the underscore belongs to the word. The last two cases are longer
    // than the longest key and must fail without a partial match.
    const char *const cases[] = {
        "abs (",                              // a space before "("
        "(",                                  // nothing before it
        "x = (",
        "myfunction(",                        // no built-in function
        "absx(",
        "my_abs(",
        "arraytolis(",
        "x.abs(",                             // a method of x, and no type has such a method
        "spreadsheetsetactivesheetnumberx(",  // longer than any key
        "xspreadsheetsetactivesheetnumber(",
        "a_very_long_word_that_goes_on_and_on_for_more_than_a_hundred_characters_of_text_before_its_parenthesis_(",
    };
    for (const char *text : cases) {
        EXPECT_FALSE(Type(text)) << text;
        EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0) << text;
    }
}

TEST_F(FunctionTip, CaretAtTheDocumentStartShowsNothing) {
    // The caret is passed explicitly as 0, so the name and its parenthesis lie behind it and
    // nothing lies before it.
    EXPECT_FALSE(Type("abs(", 0));
    EXPECT_EQ(host.Sent(SCI_CALLTIPSHOW), 0);
}

// Signatures longer than any real one, for the bounds of the tip text.
class SyntheticSignature {
public:
    // The signature points into the strings this object owns, so it is valid as long as the object
    // lives, and a copy of the object would still point into the first one. There may be at most
    // MaxParams lengths, since the slots are indexed without a check.
    SyntheticSignature(const std::string &name, const std::vector<size_t> &paramLengths) : name(name) {
        // The names are completed before a pointer to them is taken, because a growing vector
        // moves its strings and would leave earlier pointers dangling. Parameter 0 consists of
        // "a", parameter 9 of "j".
        for (size_t index = 0; index < paramLengths.size(); ++index)
            names.push_back(std::string(paramLengths[index], static_cast<char>('a' + index)));
        // The argument has the same name as the member, and without this-> the pointer would refer
        // to the argument, which is gone after construction.
        signature.name = this->name.c_str();
        signature.returnType = ValueType::String;
        for (size_t slot = 0; slot < names.size(); ++slot) {
            signature.params[slot].name = names[slot].c_str();
            signature.params[slot].type = ValueType::Any;
            signature.required[slot] = 1;
        }
    }
    // Calls such as Format(SyntheticSignature(...).Get()) are valid because the temporary lives
    // until the end of the full expression.
    const FunctionSignature &Get() const { return signature; }

private:
    std::string name;
    std::vector<std::string> names;
    FunctionSignature signature;
};

std::string Format(const FunctionSignature &signature, bool *fitted = nullptr) {
    char text[functionTipCapacity];
    // The filler makes a missing terminator visible, since the returned string would then carry
    // "#" characters.
    std::memset(text, '#', sizeof text);
    const bool result = FormatFunctionTip(signature, text, sizeof text);
    if (fitted)
        *fitted = result;
    return text;
}

TEST(FunctionTipText, ExactlyFullTextIsKeptWhole) {
    // "String F" + "(Any " + 500 + ", Any " + 503 + ")" = 1023 characters.
    const std::string text = Format(SyntheticSignature("F", {500, 503}).Get());
    EXPECT_EQ(text.size(), 1023u);
    EXPECT_EQ(text.back(), ')');
    EXPECT_EQ(text.substr(text.size() - 4), "bbb)");
}

TEST(FunctionTipText, LongerTextEndsAfterTheLastWholeParameter) {
    // One character more than the exactly full case makes 1024 and leaves no room for the
    // terminator. The second parameter is then dropped whole, not cut in the middle.
    const std::string text = Format(SyntheticSignature("F", {500, 504}).Get());
    EXPECT_EQ(text, "String F(Any " + std::string(500, 'a') + ")");

    // Ten parameters of 100 characters: nine fit with the closing ")".
    const std::string ten = Format(SyntheticSignature("F", std::vector<size_t>(10, 100)).Get());
    EXPECT_LE(ten.size(), 1023u);
    EXPECT_EQ(ten.substr(ten.size() - 101), std::string(100, 'i') + ")");
    EXPECT_EQ(ten.find('j'), std::string::npos);
}

TEST(FunctionTipText, FirstParameterTooLongLeavesEmptyParentheses) {
    // The text would need 8 + 5 + 1020 + 1 = 1034 characters, so not even one parameter fits.
    EXPECT_EQ(Format(SyntheticSignature("F", {1020}).Get()), "String F()");
}

TEST(FunctionTipText, NameTooLongGivesNoText) {
    // Starts as true, so the false expected below must come from the formatter.
    bool fitted = true;
    EXPECT_EQ(Format(SyntheticSignature(std::string(1100, 'N'), {3}).Get(), &fitted), "");
    EXPECT_FALSE(fitted);
}

TEST(FunctionTipText, NeverWritesPastTheCapacity) {
    const FunctionSignature arrayToList = FunctionCatalogue::Lookup("arraytolist");
    struct Case {
        size_t capacity;
        const char *text;
    };
    // The text is shortened in steps. The result and name take 18 characters and need a capacity
    // of 19, "()" raises that to 21, and the first parameter to 32. At 20 there is room for one
    // parenthesis but not for two, so both are left out, and at 18 the name no longer fits and the
    // text is empty.
    const Case cases[] = {
        {sizeof arrayToListTip, arrayToListTip},
        {sizeof arrayToListTip - 1, "String ArrayToList(Array array)"},
        {32, "String ArrayToList(Array array)"},
        {31, "String ArrayToList()"},
        {21, "String ArrayToList()"},
        {20, "String ArrayToList"},
        {19, "String ArrayToList"},
        {18, ""},
        {1, ""},
    };
    for (const Case &c : cases) {
        // Larger than the largest capacity in the table, 52, so that buffer[c.capacity] is still
        // inside the array.
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        FormatFunctionTip(arrayToList, buffer, c.capacity);
        EXPECT_STREQ(buffer, c.text) << c.capacity;
        // The first byte after the stated capacity must keep its filler.
        EXPECT_EQ(buffer[c.capacity], '#') << c.capacity;
    }
}

}  // namespace
