// The assistant inside pages as users have them: text after the caret on its
// line, pages that already hold the words the user types (so the editor's
// own word completion, on by default, offers its list from the first
// letter), values with spaces, and words typed to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "assist/DocumentWords.h"
#include "assist/ListEntry.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/ComponentList.h"
#include "tests/support/MemoryDocument.h"

namespace {

class InRealPages : public AssistTest {
protected:
    // The entries of the list open now, "" when none.
    std::vector<std::string> OpenEntries() const {
        return host.autoCompletionActive ? host.autoCompletionEntries : std::vector<std::string>();
    }
    std::string Selected() const {
        if (!host.autoCompletionActive || host.autoCompletionCurrent < 0)
            return "";
        return host.autoCompletionEntries.at(static_cast<size_t>(host.autoCompletionCurrent));
    }
    bool OpenListHolds(const std::string &entry) const {
        const std::vector<std::string> entries = OpenEntries();
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // The open list is the one we showed last, with our separator.
    bool OursIsOpen() const {
        return host.autoCompletionActive && host.autoCompletionSeparator == listSeparator &&
               !host.ListsShown().empty();
    }
};

// What follows the caret on its line does not change what typing offers:
// each row is typed once with the text after the caret on the same line and
// once with that text moved to the next line, and both must show the entry.
struct PlaceCase {
    const char *before;   // the page up to the caret
    const char *after;    // the rest of the caret's line, then the page
    const char *typed;
    const char *selected;  // the entry the open list has selected; "" for no list of ours
};

std::ostream &operator<<(std::ostream &out, const PlaceCase &c) {
    return out << c.before << "|" << c.after << " + " << c.typed;
}

class CaretPlace : public InRealPages, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CaretPlace, IsJudgedFromTheTextBeforeTheCaret) {
    const PlaceCase &c = GetParam();
    for (const char *between : {"", "\n"}) {
        Open(std::string(c.before) + "|" + between + c.after);
        Type(c.typed);
        if (*c.selected) {
            EXPECT_TRUE(OursIsOpen()) << (*between ? "line end after the caret" : "text after the caret");
            EXPECT_EQ(Selected(), c.selected) << (*between ? "line end after the caret" : "text after the caret");
        } else {
            EXPECT_FALSE(OursIsOpen()) << (*between ? "line end after the caret" : "text after the caret");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CaretPlace,
    ::testing::Values(
        PlaceCase{"<html>\n<body>\n", "</body>\n</html>\n", "<cfloop ", "array="},
        PlaceCase{"<html>\n<body>\n", "<p>x</p>\n</body>\n</html>\n", "<cfqu", "cfquery"},
        PlaceCase{"<html>\n<body>\n<div>\n", "</div>\n</body>\n</html>\n", "</", "div>"},
        PlaceCase{"<html>\n<body>\n", "</body>\n</html>\n", "<cffile action=\"", "append\""},
        PlaceCase{"<html>\n<body>\n", "</body>\n</html>\n", "<cfquery name=\"q\" ", "blockfactor="},
        PlaceCase{"<cfquery name=\"q\" datasource=\"d\">\n", "</cfquery>\n", " sel", "SELECT"},
        PlaceCase{"<cfscript>\n", "x = 1;\n</cfscript>\n", "arrayap", "ArrayAppend"},
        PlaceCase{"<cfoutput>\n", "<p>#x#</p>\n</cfoutput>\n", "<p>#uca", "UCase"},
        // Inside a comment, a tag's attribute value or an HTML tag nothing is ours.
        PlaceCase{"<!-- a\n", " -->\n", "<cfqu", ""},
        PlaceCase{"<cfset x = \"", "\">\n", "<cfqu", ""},
        PlaceCase{"<p class=", ">\n", "\"a <cfqu", ""}));

// The editor's word list is shown from the first letter when the page holds
// words that begin with it; ours takes its place wherever we have an offer.
TEST_F(InRealPages, TagNamesComeFromTheFirstLetterInAPageOfCfmlWords) {
    const std::string page = "<cfset total = 0>\n<cfoutput>\n<table><tr><td>#total#</td></tr></table>\n|\n</cfoutput>\n";
    Open(page);
    Type("<c");
    EXPECT_TRUE(host.EditorWordLists().empty()) << "ours came first";
    EXPECT_TRUE(OursIsOpen());
    EXPECT_TRUE(OpenListHolds("cfabort")) << "an entry the page does not hold";
    Type("fou");
    EXPECT_EQ(Selected(), "cfoutput");

    for (const char *name : {"h1", "tr", "td"}) {
        Open(page);
        Type(std::string("<") + name[0]);
        EXPECT_TRUE(OursIsOpen()) << name;
        EXPECT_TRUE(OpenListHolds("textarea") || OpenListHolds("header")) << name;
        Type(name + 1);
        EXPECT_TRUE(host.EditorWordLists().empty()) << name;
    }
}

// A keyword list of ours takes the place of the editor's word list, so it
// holds the page's own words that begin with what was typed.
TEST_F(InRealPages, OurKeywordListReplacesTheEditorsAndHoldsThePagesWords) {
    Open("<cfscript>\narrTotals = [];\narrNames = [];\nzeta = 1;\n|\n</cfscript>\n");
    Type("ar");
    ASSERT_FALSE(host.EditorWordLists().empty()) << "the editor's list from the first letter";
    EXPECT_FALSE(OursIsOpen()) << "no keyword list of ours for two letters";
    Type("r");
    EXPECT_TRUE(OursIsOpen());
    EXPECT_TRUE(OpenListHolds("arrTotals"));
    EXPECT_TRUE(OpenListHolds("arrNames"));
    EXPECT_TRUE(OpenListHolds("ArrayAppend")) << "an entry the page does not hold";
    EXPECT_FALSE(OpenListHolds("zeta"));
    EXPECT_FALSE(OpenListHolds("arr")) << "the word being typed";
    EXPECT_TRUE(EveryEntryIsFound(host.ListsShown().back()));
    Type("N");
    EXPECT_EQ(Selected(), "arrNames");

    Open("<cfquery name=\"q\" datasource=\"d\">\nSELECT selection_id FROM t\nWHERE |\n</cfquery>\n");
    Type("sel");
    EXPECT_TRUE(OursIsOpen());
    EXPECT_TRUE(OpenListHolds("SELECT"));
    EXPECT_TRUE(OpenListHolds("selection_id"));
}

// Where we have nothing for the place, the editor's list stays.
TEST_F(InRealPages, TheEditorsListStaysWhereWeHaveNothing) {
    const struct {
        const char *page;
        const char *typed;
    } cases[] = {
        {"<p>cfoutput</p>\n<p>|</p>\n", "cfo"},
        {"<cfscript>\nmyCounter = 1;\n|\n</cfscript>\n", "myC"},
        {"<cfquery name=\"q\">\nSELECT customer_id FROM t\nWHERE |\n</cfquery>\n", "cust"},
    };
    for (const auto &c : cases) {
        Open(c.page);
        Type(c.typed);
        EXPECT_TRUE(host.ListsShown().empty()) << c.page;
        EXPECT_TRUE(host.autoCompletionActive) << c.page;
        EXPECT_FALSE(host.EditorWordLists().empty()) << c.page;
    }
}

// The call tip comes although the editor's list was open when "(" arrived.
TEST_F(InRealPages, TheTipComesThroughTheEditorsList) {
    Open("<cfset arr = []>\n<cfset n = arrayLen(arr)>\n|\n");
    Type("<cfset x = arrayLen");
    EXPECT_TRUE(host.autoCompletionActive);
    Type("(");
    ASSERT_EQ(host.CallTips().size(), 1u);
    EXPECT_EQ(host.CallTips()[0].rfind("Numeric ArrayLen(", 0), 0u);
}

// A value holding spaces is one entry; a placeholder for a value is none.
TEST_F(InRealPages, ValuesAreWholeEntries) {
    UseDatabase(MakeAttributeDatabase("cfquery", {"choice"}, {"nocase, desc", "entry asc", "(component name)", "plain"}));
    Open("|\n");
    Type("<cfquery choice=\"");
    const std::vector<std::string> entries = LastEntries();
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{"nocase, desc\"", "entry asc\"", "plain\""}));
    EXPECT_EQ(host.LastSent(SCI_AUTOCSETSEPARATOR).wParam, static_cast<WPARAM>(static_cast<unsigned char>(listSeparator)));
    Type("noc");
    EXPECT_EQ(Selected(), "nocase, desc\"");
}

TEST_F(InRealPages, ShippedValuesHoldNoPlaceholderOrPieceOfOne) {
    for (const char *typed : {"<cfargument type=\"", "<cffunction returntype=\"", "<cfldap sortcontrol=\""}) {
        Open("|\n");
        Type(typed);
        const std::vector<std::string> entries = LastEntries();
        ASSERT_FALSE(entries.empty()) << typed;
        for (const std::string &entry : entries) {
            EXPECT_EQ(entry.find('('), std::string::npos) << typed << entry;
            EXPECT_EQ(entry.find(')'), std::string::npos) << typed << entry;
            EXPECT_EQ(entry.back(), '"') << typed << entry;
        }
    }
    Open("|\n");
    Type("<cfldap sortcontrol=\"");
    const std::vector<std::string> entries = LastEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "nocase, desc\""), entries.end());
    // The editor sets its own separator before each of its lists; ours goes out before each of ours.
    host.autoCompletionSeparator = ' ';
    Open("<cfregistry sort=\"entry asc\">\n|\n");
    Type("<cfregistry sort=\"");
    EXPECT_EQ(host.LastSent(SCI_AUTOCSETSEPARATOR).wParam, static_cast<WPARAM>(static_cast<unsigned char>(listSeparator)));
    Type("entry a");
    EXPECT_EQ(Selected(), "entry asc\"");
}

// A word typed to its end, which no other entry goes on from, closes our
// list, so that Enter is a line break again; a word others go on from keeps it.
TEST_F(InRealPages, AFinishedWordClosesOurList) {
    const struct {
        const char *page;
        const char *typed;
        bool open;
    } cases[] = {
        {"<cfquery name=\"q\" datasource=\"d\">\nSELECT a FROM t ORDER BY a|\n</cfquery>\n", " DESC", false},
        {"<cfquery name=\"q\" datasource=\"d\">\nSELECT a FROM t ORDER BY a|\n</cfquery>\n", " desc", false},
        {"<cfquery name=\"q\" datasource=\"d\">\nSELECT a FROM t ORDER BY a|\n</cfquery>\n", " DES", true},
        {"<p>\n|\n</p>\n", "<td", false},
        {"<p>\n|\n</p>\n", "<tr", true},
        {"<p>\n|\n</p>\n", "<cfif", false},
        {"<p>\n|\n</p>\n", "<cfset", true},
        {"|\n", "<cffile action=\"read\"", false},
    };
    for (const auto &c : cases) {
        Open(c.page);
        Type(c.typed);
        EXPECT_EQ(host.autoCompletionActive, c.open) << c.typed;
    }
}

// The page's words are read near the caret only, each once, and never the
// one being typed.
TEST(DocumentWords, AreReadNearTheCaretOnly) {
    MemoryDocument document;
    const std::string far(static_cast<size_t>(documentWordReach) + 100, ' ');
    document.SetText("alphaFar" + far + "alphaNear alphaNear alpha2 alp beta alphaOne" + far + "alphaLate");
    const int caret = static_cast<int>(document.Text().find("alp beta")) + 3;
    LexAccessor accessor(document.Interface());
    std::string list;
    AppendDocumentWords(accessor, caret, caret - 3, "ALP", 3, list);
    const std::vector<std::string> words = component::SplitList(list, listSeparator);
    EXPECT_EQ(words, (std::vector<std::string>{"", "alphaNear", "alpha2", "alphaOne"}));
}

}  // namespace
