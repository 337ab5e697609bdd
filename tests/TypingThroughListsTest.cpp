// What a user sees while typing straight on, with the test host's list
// behaving as the editing component's (search after the plug-in heard of
// the character, hiding when nothing is found) and the editor's own word
// completion on, as in the editor's default settings. The documents end in
// a line end, which takes the style of the markup around it, as a saved
// file does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"

namespace {

// The character notifications alone; the caret moves are asked about elsewhere.
class TypingThrough : public AssistTest {
protected:
    void SetUp() override {
        AssistTest::SetUp();
        host.updatesUI = false;
    }
};

// The entry the open list has selected, or "" with no list open.
std::string Selected(const FakeHost &host) {
    if (!host.autoCompletionActive || host.autoCompletionCurrent < 0)
        return "";
    return host.autoCompletionEntries.at(static_cast<size_t>(host.autoCompletionCurrent));
}

struct ListCase {
    const char *document;
    const char *typed;
    const char *selected;  // the entry the open list shows selected
};

std::ostream &operator<<(std::ostream &out, const ListCase &c) {
    return out << c.document << " + " << c.typed;
}

class TypingThroughLists : public AssistTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(TypingThroughLists, LeavesTheListOpenAtTheEntry) {
    const ListCase &c = GetParam();
    Open(c.document);
    Type(c.typed);
    EXPECT_TRUE(host.EditorWordLists().empty());
    EXPECT_EQ(Selected(host), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Lists, TypingThroughLists,
    ::testing::Values(
        ListCase{"<cfquery name=\"q\">\n|\n</cfquery>", " sel", "SELECT"},
        // The first of the entries that begin with what was typed.
        ListCase{"<cfscript>\n|\n</cfscript>", "ret", "rethrow"},
        ListCase{"<cfscript>\n|\n</cfscript>", "retu", "return"},
        ListCase{"|\n", "<cfabo", "cfabort"},
        ListCase{"|\n", "<cf_s", "cf_socialplugin"},
        ListCase{"|\n", "<cffile action=\"", "append\""},
        ListCase{"|\n", "<cffile action=\"re", "read\""},
        ListCase{"|\n", "<cfquery ", "blockfactor="},
        ListCase{"<cfloop index=\"i\" from=\"1\" to=\"3\">\n|\n", "</cfl", "cfloop>"},
        // The first line of a script component is cfscript.
        ListCase{"|\n", "component { retu", "return"},
        // A new page, never styled before its first character.
        ListCase{"|", "<cfou", "cfoutput"},
        // The caret at the document's end, where no character follows it.
        ListCase{"<html>\n|", "<cfquery ", "blockfactor="},
        ListCase{"<html>\n|", "<cfquery name=\"q\" ", "blockfactor="},
        ListCase{"<html>\n|", "<cffile action=\"", "append\""},
        ListCase{"<html>\n|", "<cfou", "cfoutput"},
        ListCase{"<cfloop index=\"i\" from=\"1\" to=\"3\">\n|", "</cfl", "cfloop>"},
        ListCase{"<cfquery name=\"q\">\n|", " sel", "SELECT"}));

TEST_F(TypingThrough, AFunctionNameThenParenthesisShowsTheTip) {
    Open("|\n");
    Type("<cfset x = arrayToList(");
    ASSERT_EQ(host.CallTips().size(), 1u);
    EXPECT_EQ(host.CallTips()[0].rfind("String ArrayToList(", 0), 0u) << host.CallTips()[0];
    EXPECT_FALSE(host.autoCompletionActive) << "the list hid itself";
}

TEST_F(TypingThrough, AnAttributeNameThenEqualsAndQuoteOffersItsValues) {
    Open("|\n");
    Type("<cffile act");
    ASSERT_TRUE(host.autoCompletionActive);
    EXPECT_EQ(Selected(host), "action=");
    Type("ion=\"");
    EXPECT_TRUE(host.autoCompletionActive);
    EXPECT_EQ(Selected(host), "append\"");
    EXPECT_EQ(host.autoCompletionStart, host.caret);
}

// A character that some entry continues leaves the list to the editor.
TEST_F(TypingThrough, ACharacterAnEntryContinuesIsLeftToTheList) {
    Open("|\n");
    Type("<cf");
    ASSERT_EQ(Lists().size(), 1u);
    host.ClearRecord();
    Type("s");
    EXPECT_TRUE(Lists().empty()) << "nothing shown over it";
    EXPECT_EQ(host.Cancels(), 0);
    EXPECT_TRUE(host.autoCompletionActive);
    EXPECT_EQ(Selected(host), "cfsavecontent");
}

// The editor's own list gives way to an offer of ours: the "(" after a
// function name brings the tip, and the editor's list hides as no entry
// goes on with "(".
TEST_F(TypingThrough, TheEditorsListGivesWayToTheTip) {
    Open("<cfset y = arrayToLists>\n|\n");
    Type("<cfset x = a");
    ASSERT_FALSE(host.EditorWordLists().empty());
    EXPECT_EQ(host.EditorWordLists().back(), "arrayToLists");
    Type("rrayToList(");
    ASSERT_EQ(host.CallTips().size(), 1u);
    EXPECT_EQ(host.CallTips()[0].rfind("String ArrayToList(", 0), 0u);
    EXPECT_FALSE(host.autoCompletionActive);
}

// The list's longest entry typed in full: the component still finds it, so
// the character is left to the list, and nothing else is shown over it.
TEST_F(TypingThrough, TheLongestEntryTypedInFullShowsNothingElse) {
    SetKeywordSet(6, "select from where");
    Open("<cfquery name=\"q\">\n|\n</cfquery>");
    Type(" sel");
    ASSERT_TRUE(host.autoCompletionActive);
    const size_t shown = Lists().size();
    Type("ect");
    EXPECT_EQ(Lists().size(), shown) << "no list shown again";
    EXPECT_TRUE(host.CallTips().empty());
    EXPECT_EQ(host.document.Text(), "<cfquery name=\"q\">\n select\n</cfquery>");
}

// Ours is judged only while the open list still starts where ours did and
// has our separator (the editor sets a space before each list of its own);
// any other list is someone else's, and our offer takes its place.
TEST_F(TypingThrough, AListStartedElsewhereOrWithAnotherSeparatorIsNotOurs) {
    for (const bool moved : {true, false}) {
        Open("|\n");
        Type("<cffile act");
        ASSERT_TRUE(host.autoCompletionActive);
        if (moved) {
            host.autoCompletionStart += 1;
            host.autoCompletionTyped += 1;
        } else {
            host.autoCompletionSeparator = ' ';
        }
        host.ClearRecord();
        Type("i");
        ASSERT_EQ(Lists().size(), 1u) << "the attribute names again, in place of that list";
        EXPECT_EQ(host.LastSent(SCI_AUTOCSHOW).wParam, 4u);
        Type("on=\"");
        EXPECT_EQ(Selected(host), "append\"");
    }
}

// A space inside a quoted value belongs to the value.
TEST_F(TypingThrough, NoAttributeNamesInsideAQuotedValue) {
    for (const char *document : {"<cfquery name=\"my|\">", "<cfquery name=\"q\" datasource=\"a|\">"}) {
        Open(document);
        Type(" ");
        EXPECT_TRUE(Lists().empty()) << document;
    }
    Open("<cfquery name=\"my\"|>");
    Type(" ");
    EXPECT_EQ(Lists().size(), 1u) << "after the value's closing quote";
}

// At the document's end a tag that is closed, or a string in an expression,
// is no place for attribute names.
TEST_F(TypingThrough, NoAttributeNamesAfterATagAtTheEndOfAPage) {
    for (const char *typed : {"<cfquery name=\"q\">", "<cfset x = \"a\"", "<cfif x is \"a\"", "<table border=\"1\""}) {
        Open("<html>\n|");
        Type(typed);
        host.ClearRecord();
        Type(" ");
        EXPECT_TRUE(Lists().empty()) << typed;
    }
}

// Only a script component begins inside the cfscript region.
TEST_F(TypingThrough, TheFirstLineOfAPageIsNoScript) {
    Open("|\n");
    Type("x = ret");
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(host.Sent(SCI_GETLINESTATE), 0) << "no line before the first";
}

}  // namespace
