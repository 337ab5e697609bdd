// CFML as it is written today, typed through the fake host with the shipped
// keyword sets: the functions the reference added, member calls with their
// lists and tips (cycled where the receiver's type is not plain), and the
// engines written for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assist/AssistSettings.h"
#include "assist/FunctionTip.h"
#include "assist/MemberCalls.h"
#include "assist/ReceiverType.h"
#include "plugin/PluginObjects.h"
#include "reference/MemberFunctions.h"
#include "tests/support/AssistHarness.h"

namespace {

// Types short documents into the fake host and checks the completion lists and call tips the host
// recorded, first for global functions and then for methods called on a receiver. Each case opens
// its own document, types at the caret and reads the last list or tip through LastListWords and
// LastTip. The engine setting belongs to the global plugin object, so TearDown puts it back to
// Both, or a test that narrows it would change what later tests see. The two plain tests at the
// end call MemberSignature and GuessReceiverType directly, without the host.
class MemberCalls : public AssistTest {
protected:
    void TearDown() override {
        thePlugin.assist.settings.engine = TargetEngine::Both;
        AssistTest::TearDown();
    }

    // Repeated words collapse in the set, so a caller looking for repeats has to compare it with
    // WordsOf. Without any list the set is empty, which means a check that a word is absent holds
    // then as well; where a list must have come up, Lists() is checked separately.
    std::set<std::string> LastListWords() const {
        const std::vector<std::string> lists = Lists();
        if (lists.empty())
            return {};
        const std::vector<std::string> words = WordsOf(lists.back());
        return std::set<std::string>(words.begin(), words.end());
    }

    // Reads the record of tips shown, not the one on display, so a tip that was hidden since still
    // counts. The cases that expect "" follow others that did show tips and rely on Open starting
    // the record anew.
    std::string LastTip() const {
        const std::vector<std::string> tips = host.CallTips();
        return tips.empty() ? std::string() : tips.back();
    }
};

const char cfscript[] = "<cfscript>\n|\n</cfscript>";

struct CallCase {
    const char *what;
    const char *document;  // "|" where the caret stands
    const char *typed;
    const char *tip;       // the last tip shown; "" for none
};

TEST_F(MemberCalls, CallsBringTheirTips) {
    // The tips are compared whole: return type, optional parameters in square brackets, the engine
    // note, and, where several types have the method, the counter between the bytes 1 and 2. In
    // "a.len(" nothing tells the type of a, and the array and the string both have len, hence "1
    // of 2"; for "arr" the assignment above settles the type and the counter is gone.
    const CallCase cases[] = {
        {"a function the reference added", cfscript, "q = queryExecute(",
         "Query QueryExecute(String sql, [Any params], [Struct options]) [CF 11+, Lucee 4.5+]"},
        {"arrayMap", cfscript, "b = arrayMap(",
         "Array ArrayMap(Array array, Any callback, [Boolean parallel], [Numeric maxthreads]) [CF 11+, Lucee]"},
        {"in an expression tag", "<cfset x = |>", "encodeForHTML(",
         "String EncodeForHTML(String string, [Boolean canonicalize]) [CF 10+, Lucee 4.5+]"},
        {"a global function keeps its own tip", cfscript, "n = len(", "Numeric Len(Object object)"},
        {"a literal array", cfscript, "n = [1, 2].len(", "Numeric someArray.len [CF 3+, Lucee]"},
        {"a variable last assigned an array", "<cfscript>\narr = [1,2];\n|\n</cfscript>", "arr.len(",
         "Numeric someArray.len [CF 3+, Lucee]"},
        {"a struct literal's keyExists", cfscript, "b = {a: 1}.keyExists(",
         "Boolean someStruct.keyExists(String key)"},
        {"a string literal", cfscript, "n = \"abc\".len(", "Numeric someString.len [Lucee only]"},
        {"queryNew's result", "<cfscript>\nq = queryNew(\"a\");\n|\n</cfscript>", "q.addRow(",
         "Numeric someQuery.addRow([Numeric number]) [CF 3+, Lucee]"},
        {"now's result in an expression tag", "<cfset d = now()>\n<cfset x = |>", "d.dateFormat(",
         "String someDate.dateFormat([String mask])"},
        {"a variable assigned elsewhere than this function", "<cfscript>\narr = [1];\nfunction f() {\n|\n}\n</cfscript>",
         "arr.toList(", "String someArray.toList([String delimiter])"},
        {"an unknown receiver: the first of the types", cfscript, "n = a.len(",
         "\001 1 of 2 \002 Numeric someArray.len [CF 3+, Lucee]"},
        {"no type has the method", cfscript, "x = a.abs(", ""},
        {"a known type without the method", "<cfscript>\ns = \"x\";\n|\n</cfscript>", "s.keyExists(", ""},
    };
    for (const CallCase &c : cases) {
        Open(c.document);
        Type(c.typed);
        EXPECT_EQ(LastTip(), c.tip) << c.what;
    }
}

struct ListCase {
    const char *what;
    const char *document;
    const char *typed;
    std::vector<std::string> offered;
    std::vector<std::string> notOffered;
};

TEST_F(MemberCalls, TheListAfterADotOffersMethods) {
    // Words are compared with their case, which keeps the method "len" apart from the global
    // function "Len": the first row wants one and rules out the other.
    const ListCase cases[] = {
        {"an unknown receiver: every type's methods", cfscript, "a.",
         {"append", "len", "keyExists", "toList", "each", "addRow", "dateFormat", "toJSON"},
         {"AjaxLink", "application", "ArrayAppend", "Len"}},
        {"an array variable", "<cfscript>\narr = [1,2];\n|\n</cfscript>", "arr.",
         {"append", "len", "each", "toList", "toJSON"}, {"keyExists", "addRow", "dateFormat"}},
        {"a struct literal", cfscript, "x = {a: 1}.", {"keyExists", "each", "toJSON"}, {"push", "addRow"}},
        {"a string variable", "<cfscript>\ns = 'x';\n|\n</cfscript>", "s.", {"len", "reReplace", "listAppend"},
         {"push", "keyExists"}},
        {"queryExecute's result", "<cfscript>\nq = queryExecute(\"select 1\");\n|\n</cfscript>", "q.",
         {"addRow", "each", "recordCount", "keyExists"}, {"push", "keyArray"}},
        {"in a # expression", "<cfoutput>#|#</cfoutput>", "arr.", {"append", "len"}, {"AjaxLink"}},
        {"in an expression tag", "<cfset x = | + 1>", "arr.", {"append", "len"}, {"AjaxLink"}},
        {"typed on after the dot", cfscript, "a.ap", {"append"}, {"ApplicationStop", "AjaxLink"}},
    };
    for (const ListCase &c : cases) {
        Open(c.document);
        Type(c.typed);
        const std::set<std::string> words = LastListWords();
        for (const std::string &word : c.offered)
            EXPECT_TRUE(words.count(word)) << c.what << ": " << word;
        for (const std::string &word : c.notOffered)
            EXPECT_FALSE(words.count(word)) << c.what << ": " << word;
        // This has to come before the calls of back(), which must not be made on an empty vector.
        // It also gives the notOffered checks their weight, as they hold for an empty set too.
        ASSERT_FALSE(Lists().empty()) << c.what;
        EXPECT_TRUE(EveryEntryIsFound(Lists().back())) << c.what;
        // Each name once, though several types have it.
        const std::vector<std::string> all = WordsOf(Lists().back());
        // The vector keeps repeats and the set does not. If "append" were listed once for each of
        // the three types that have it, all would hold two entries more than words.
        EXPECT_EQ(all.size(), words.size()) << c.what;
    }
}

TEST_F(MemberCalls, NoMethodListWhereNoReceiverStands) {
    // The dots here follow a number, nothing at all, another dot, and a name inside a line
    // comment.
    for (const char *typed : {"x = 1.", "x = .", "x = a..", "// a."}) {
        Open(cfscript);
        Type(typed);
        // Other lists may come up while typing, so only a list of fewer than 100 words that
        // contains "keyExists" is taken for the method list and fails the test.
        for (const std::string &list : Lists())
            EXPECT_EQ(WordsOf(list).size() < 100 && list.find("keyExists") != std::string::npos, false) << typed;
    }
    // In default text a dot is a full stop.
    Open("<p>text |\n");
    Type("a.");
    // Stricter than the loop above: here no list of any kind may appear.
    EXPECT_TRUE(Lists().empty());
}

TEST_F(MemberCalls, TheArrowsCycleTheTypesAndTheHighlightFollows) {
    Open(cfscript);
    Type("x = a.append(1, ");
    const std::vector<std::string> first = host.CallTips();
    // The text typed after the "(" moves the highlight within the tip but does not show the tip
    // again, so one tip is recorded although the caret is already at the second argument.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "\001 1 of 3 \002 Boolean someArray.append(Any value, [Boolean merge]) [CF 3+, Lucee]");
    // The second parameter is the caret's.
    EXPECT_EQ(host.callTipText.substr(static_cast<size_t>(host.callTipHighlightStart),
                                      static_cast<size_t>(host.callTipHighlightEnd - host.callTipHighlightStart)),
              "[Boolean merge]");

    // A click of 2 goes to the next type and a click of 1 to the previous one, and both wrap
    // around: the steps below go 1, 2, 3, 1 and then back to 3.
    host.ClickCallTip(2);
    EXPECT_EQ(host.callTipText,
              "\001 2 of 3 \002 Boolean someStruct.append(Struct struct2, [Boolean overwriteflag])");
    // The highlight bounds are offsets into the whole tip text, counter included, with the end
    // exclusive. They must be worked out anew for each type, since the second parameter starts
    // elsewhere and has another length in the struct's signature.
    EXPECT_EQ(host.callTipText.substr(static_cast<size_t>(host.callTipHighlightStart),
                                      static_cast<size_t>(host.callTipHighlightEnd - host.callTipHighlightStart)),
              "[Boolean overwriteflag]");
    host.ClickCallTip(2);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the signature open.
    EXPECT_EQ(host.callTipText.rfind("\001 3 of 3 \002 ", 0), 0u) << host.callTipText;
    host.ClickCallTip(2);
    EXPECT_EQ(host.callTipText.rfind("\001 1 of 3 \002 ", 0), 0u) << host.callTipText;
    host.ClickCallTip(1);
    EXPECT_EQ(host.callTipText.rfind("\001 3 of 3 \002 ", 0), 0u) << host.callTipText;
    // A click beside the arrows changes nothing.
    const size_t shown = host.CallTips().size();
    host.ClickCallTip(0);
    // Showing another type adds to the record of tips, so an unchanged count means that nothing
    // was shown again.
    EXPECT_EQ(host.CallTips().size(), shown);

    // The tip still follows its call: the ")" hides it, and then no click cycles.
    Type("x)");
    EXPECT_FALSE(host.callTipActive);
    host.ClickCallTip(2);
    // The count was taken before "x)" was typed, so this also shows that typing it brought up no
    // further tip.
    EXPECT_EQ(host.CallTips().size(), shown);
}

TEST_F(MemberCalls, AGlobalTipHasNoArrowsToCycle) {
    // The editor's own word list would offer "len" from the line above.
    host.wordCompletion = false;
    Open(cfscript);
    // A member tip with two choices is shown and closed first. The click after the global "len("
    // would bring up one of those choices if they outlived their own call.
    Type("x = a.len(");
    Type(")");
    Type("\ny = len(");
    const size_t shown = host.CallTips().size();
    EXPECT_EQ(host.callTipText, "Numeric Len(Object object)");
    host.ClickCallTip(2);
    EXPECT_EQ(host.CallTips().size(), shown);
}

TEST_F(MemberCalls, TheEngineWrittenForFiltersListsAndNotesTips) {
    // Argon2CheckHash is Lucee's only; ApplicationStop both engines'.
    Open(cfscript);
    Type("x = arg");
    EXPECT_TRUE(LastListWords().count("Argon2CheckHash"));

    // The setting filters the lists but does not keep a tip away: the function missing from the
    // list for "arg" still gets its tip below, with "[not in CF]" as the note.
    thePlugin.assist.settings.engine = TargetEngine::ColdFusion;
    Open(cfscript);
    Type("x = arg");
    EXPECT_FALSE(LastListWords().count("Argon2CheckHash"));
    Open(cfscript);
    Type("x = appl");
    EXPECT_TRUE(LastListWords().count("ApplicationStop"));
    // A tip is still shown for what the user wrote, and says where it is.
    Open(cfscript);
    Type("x = argon2CheckHash(");
    EXPECT_EQ(LastTip(), "Boolean Argon2CheckHash(String input, String hash, [String variant]) [not in CF]");
    Open(cfscript);
    Type("x = queryExecute(");
    // The note names only the engine written for: with Both the same call shows "[CF 11+, Lucee
    // 4.5+]".
    EXPECT_EQ(LastTip(), "Query QueryExecute(String sql, [Any params], [Struct options]) [CF 11+]");
    // CF removed HTMLEditFormat in 2025.
    Open(cfscript);
    Type("x = htmlEd");
    EXPECT_FALSE(LastListWords().count("HTMLEditFormat"));
    Open(cfscript);
    Type("x = htmlEditFormat(");
    EXPECT_EQ(LastTip(), "String HTMLEditFormat(String string, [Numeric version]) [CF deprecated 11 removed 2025]");

    // Tags too: cfajaxproxy is ColdFusion's and Lucee's, cfajaximport as well,
    // cfwindow ColdFusion's only, cfadmin Lucee's only.
    Open("<p>text |\n");
    Type("<cfwin");
    EXPECT_TRUE(LastListWords().count("cfwindow"));
    Open("<p>text |\n");
    Type("<cfad");
    EXPECT_FALSE(LastListWords().count("cfadmin"));

    // The same prefixes are typed again with the opposite outcome: cfwindow drops out, while
    // cfadmin and HTMLEditFormat are offered.
    thePlugin.assist.settings.engine = TargetEngine::Lucee;
    Open("<p>text |\n");
    Type("<cfwin");
    EXPECT_FALSE(LastListWords().count("cfwindow"));
    Open("<p>text |\n");
    Type("<cfad");
    EXPECT_TRUE(LastListWords().count("cfadmin"));
    Open(cfscript);
    Type("x = htmlEd");
    EXPECT_TRUE(LastListWords().count("HTMLEditFormat"));
    // Both len methods are Lucee's, since a version not known: nothing to note.
    Open(cfscript);
    Type("x = a.len(");
    EXPECT_EQ(LastTip(), "\001 1 of 2 \002 Numeric someArray.len");
    // stringLen is Lucee's only: writing for ColdFusion leaves the array's len.
    thePlugin.assist.settings.engine = TargetEngine::ColdFusion;
    Open(cfscript);
    Type("x = a.len(");
    // With the string's len filtered out a single choice is left, so the counter and its arrows go
    // as well, though the type of a is still unknown.
    EXPECT_EQ(LastTip(), "Numeric someArray.len [CF 3+]");
}

// Each member form of the reference: offered after "a." and shown by its
// call, at once or by the arrows.
TEST_F(MemberCalls, EveryMemberFormIsReachable) {
    // Pins the size of the reference table, so adding or dropping a member form means changing
    // this number too.
    ASSERT_EQ(MemberFormCount(), 214);
    for (int index = 0; index < MemberFormCount(); ++index) {
        const MemberForm &form = *MemberFormAt(index);
        Open(cfscript);
        // The method's name is typed in full and the list is checked before the "(", which then
        // brings up the tip. Nothing gives a type to a, so the forms of all types compete.
        Type(std::string("x = a.") + form.method);
        EXPECT_TRUE(LastListWords().count(form.method)) << form.tipName;
        Type("(");
        bool found = false;
        // The arrows wrap around and would never signal an end, so the search is bounded by the
        // most choices a tip can hold. Each round looks at the type on display and clicks on only
        // if it is not the one sought.
        for (int click = 0; click < MemberTipChoices::room && !found; ++click) {
            found = host.callTipText.find(std::string(" ") + form.tipName) != std::string::npos;
            if (!found)
                host.ClickCallTip(2);
        }
        EXPECT_TRUE(found) << form.tipName << ": " << host.callTipText;
    }
}

// The member signature leaves out the parameter the receiver stands for,
// wherever it stands.
TEST(MemberSignature, LeavesOutTheReceiversParameter) {
    // In someDate.diff the receiver stands for the last of the three parameters of DateDiff, so
    // datepart and date1 remain; in someString.listAppend it is the first. A signature left with
    // no parameters is written without parentheses, as someArray.len shows. These texts have no
    // engine note, unlike the tips seen through the host.
    const struct {
        const char *tipName;
        const char *tip;
    } cases[] = {
        {"someDate.diff", "Numeric someDate.diff(String datepart, DateTime date1)"},
        {"someDate.add", "DateTime someDate.add(String datepart, Numeric number)"},
        {"someArray.map", "Array someArray.map(Any callback, [Boolean parallel], [Numeric maxthreads])"},
        {"someString.listAppend",
         "String someString.listAppend(String value, [String delimiters], [Boolean includeemptyfields])"},
        {"someArray.len", "Numeric someArray.len"},
    };
    for (const auto &c : cases) {
        const MemberForm *form = nullptr;
        for (int index = 0; index < MemberFormCount(); ++index)
            if (std::string(MemberFormAt(index)->tipName) == c.tipName)
                form = MemberFormAt(index);
        // A misspelt tipName ends the test here, before form is dereferenced.
        ASSERT_NE(form, nullptr) << c.tipName;
        char text[1024];
        ASSERT_TRUE(FormatFunctionTip(MemberSignature(*form), text, sizeof text));
        EXPECT_EQ(std::string(text), c.tip);
    }
    // An index outside the table on either side gives null, so the loops from 0 up to
    // MemberFormCount() can dereference without a check.
    EXPECT_EQ(MemberFormAt(-1), nullptr);
    EXPECT_EQ(MemberFormAt(MemberFormCount()), nullptr);
}

// The receiver's type from the text before the dot.
TEST(ReceiverType, IsTakenFromWhatThePageMakesPlain) {
    // GuessReceiverType returns a plain int, either a MemberType value or -1 for a type that is
    // not plain, so the enum values are cast once for the table.
    const int array = static_cast<int>(MemberType::Array);
    const int structure = static_cast<int>(MemberType::Struct);
    const int string = static_cast<int>(MemberType::String);
    const int query = static_cast<int>(MemberType::Query);
    const int date = static_cast<int>(MemberType::Date);
    // Each text ends where the dot would be typed, so its last name or literal is the receiver. In
    // "a = [1]; a = 2; a" the receiver is a; its last assignment is a number, and the result is -1
    // rather than the earlier array.
    const struct {
        const char *before;
        int type;
    } cases[] = {
        {"x = [1, [2]]", array},
        {"x = {a: {b: 1}}", structure},
        {"x = \"a.b\"", string},
        {"x = 'a'", string},
        {"a = [1]; a", array},
        {"var a = arrayNew(1); a", array},
        {"a = structNew(); a", structure},
        {"a = queryNew(\"id\"); a", query},
        {"a = QueryExecute(\"select 1\"); a", query},
        {"a = now(); a", date},
        {"x = now()", date},
        {"a = [1]; a = 2; a", -1},  // the last assignment counts
        {"a = 2; b = [1]; a", -1},
        {"a == [1]; a", -1},
        {"x = a[1]", -1},  // an element, not a literal
        {"x = f(1)", -1},
        {"a = [1]; function f() { a", -1},  // another function's page
        {"x = b.a", -1},  // a property of something
        {"x = 12", -1},
        {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GuessReceiverType(c.before, static_cast<int>(std::string(c.before).size())), c.type) << c.before;
    // A null text gives -1 even when the length passed with it is not zero.
    EXPECT_EQ(GuessReceiverType(nullptr, 3), -1);
}

}  // namespace
