// The six completion offers, from typed characters to the list the editor is
// asked to show, with the shipped keyword sets and reference database.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <set>
#include <string>

#include "reference/ReferenceDatabase.h"
#include "tests/support/AssistHarness.h"

namespace {

using Completion = AssistTest;

const char cfqueryAttributes[] =
    "blockfactor= cachedafter= cachedwithin= cacheid= cacheregion= clientinfo= columnkey= datasource= dbtype= "
    "debug= fetchclientinfo= lazy= maxrows= name= ormoptions= password= psq= result= returntype= timeout= "
    "timezone= username=";

TEST_F(Completion, SpaceInAnOpeningCfqueryTagOffersItsAttributesInQueryOrder) {
    Open("<cfquery|>");
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, cfqueryAttributes);
}

TEST_F(Completion, SpaceAfterAnAttributeOffersTheAttributesAgain) {
    Open("<cfquery name=\"q\"|>");
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, cfqueryAttributes);
}

TEST_F(Completion, EqualsAndQuoteAfterAnAttributeOfferItsValuesEachWithAQuote) {
    for (const char *document : {"<cfquery dbtype|>", "<cfquery DBTYPE|>", "<cfquery name=\"q\" DbType|>"}) {
        Open(document);
        Type("=\"");
        ASSERT_EQ(Lists().size(), 1u) << document;
        ExpectLastList(0, "hql\" query\"");
    }
}

TEST_F(Completion, ValuesCountTheCharactersTypedAfterTheQuote) {
    Open("<cfquery debug=\"|\">");
    Type("T");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(1, "false\" true\"");
}

TEST_F(Completion, AnAttributeWithoutValuesOffersNothing) {
    Open("<cfquery name|>");
    Type("=\"");
    EXPECT_TRUE(Lists().empty());
}

struct SilentCase {
    const char *document;
    const char *typed;
};

std::ostream &operator<<(std::ostream &out, const SilentCase &c) {
    return out << c.document << " + " << c.typed;
}

class CompletionSilent : public AssistTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(CompletionSilent, ShowsNoList) {
    Open(GetParam().document);
    Type(GetParam().typed);
    EXPECT_TRUE(Lists().empty());
}

INSTANTIATE_TEST_SUITE_P(Markup, CompletionSilent,
    ::testing::Values(
        // HTML tags and tags no keyword set lists get no attribute lists.
        SilentCase{"<div|>", " "}, SilentCase{"<table border|>", "=\""},
        SilentCase{"<cfnosuchtag|>", " "}, SilentCase{"<cfnosuchtag mode|>", "=\""},
        // A closing tag has no attributes.
        SilentCase{"</cfquery|>", " "},
        // Inside a ColdFusion comment nothing is offered.
        SilentCase{"<!--- <cfquery|> --->", " "}, SilentCase{"<!--- x |--->", "<cf"}));

TEST_F(Completion, NoDatabaseOrOneWithoutTablesOffersNoAttributesOrValues) {
    sqlite3 *empty = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &empty), SQLITE_OK);
    for (sqlite3 *database : {static_cast<sqlite3 *>(nullptr), empty}) {
        UseDatabase(database);
        SCOPED_TRACE(database ? "no tables" : "no database");
        Open("<cfquery|>");
        Type(" ");
        EXPECT_TRUE(Lists().empty()) << "attribute names";
        Open("<cfquery dbtype|>");
        Type("=\"");
        EXPECT_TRUE(Lists().empty()) << "attribute values";
    }
}

// Rows that do not fit the list text are left out whole; the rest still come.
TEST_F(Completion, RowsLongerThanTheListAreLeftOutWhole) {
    const std::string longName(10000, 'a');
    UseDatabase(MakeAttributeDatabase("cfquery", {longName, "choice", "name"}, {longName, "x", "y"}));
    Open("<cfquery|>");
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "choice= name=");

    Open("<cfquery choice|>");
    Type("=\"");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "x\" y\"");
}

// The database sorts its rows byte by byte; the component searches with a
// to z folded and "_" after the letters, so the list is put in its order.
TEST_F(Completion, DatabaseListsComeInTheOrderTheEditorSearches) {
    UseDatabase(MakeAttributeDatabase("cfquery", {"a_b", "aZ", "ab", "choice"}, {"x_y", "xZ", "xy"}));
    Open("<cfquery|>\n");
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "ab= aZ= a_b= choice=");
    EXPECT_TRUE(EveryEntryIsFound(host.ListsShown().back()));

    Open("<cfquery choice|>\n");
    Type("=\"");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "xy\" xZ\" x_y\"");
}

// Counts the runs of the two list statements (styling asks another one).
int CountListStatement(unsigned int, void *count, void *, void *sql) {
    const char *text = static_cast<const char *>(sql);
    if (std::strcmp(text, AttributeListQuery) == 0 || std::strcmp(text, AttributeValuesQuery) == 0)
        ++*static_cast<int *>(count);
    return 0;
}

// A list is built from the database's answer once per tag, or tag and
// attribute, on a connection; a new connection is asked again.
TEST_F(Completion, DatabaseListsAreAskedOncePerConnection) {
    int statements = 0;
    sqlite3_trace_v2(context->database, SQLITE_TRACE_STMT, CountListStatement, &statements);
    for (int round = 0; round < 3; ++round) {
        Open("<cfquery|>");
        Type(" ");
        Open("<cfquery dbtype|>");
        Type("=\"");
        ASSERT_EQ(Lists().size(), 1u);
    }
    EXPECT_EQ(statements, 2) << "one for the names, one for the values";

    UseDatabase(MakeAttributeDatabase("cfquery", {"choice", "name"}, {"x"}));
    Open("<cfquery|>");
    Type(" ");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "choice= name=");
}

// The attribute name has room for 99 characters; a longer one is not cut
// down to another attribute's name, and not read character by character.
TEST_F(Completion, AnAttributeNameLongerThanItsRoomFindsNoValues) {
    const std::string fits(99, 'c');
    UseDatabase(MakeAttributeDatabase("cfquery", {fits, "choice"}, {"x"}));
    sqlite3_exec(context->database, "UPDATE attributes SET typeid = 2", nullptr, nullptr, nullptr);
    Open("<cfquery " + fits + "|>");
    Type("=\"");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "x\"");

    Open("<cfquery c" + fits + "|>");
    Type("=\"");
    EXPECT_TRUE(Lists().empty());
    Open("<cfquery " + std::string(150, 'c') + "choice|>");
    Type("=\"");
    EXPECT_TRUE(Lists().empty());
    EXPECT_LT(ViewMessages(SCI_GETCHARAT), 10);
}

// Query keywords: a region opened on an earlier line, a Default character
// after the caret, and 3 to 14 characters of the word typed.
TEST_F(Completion, QueryKeywordsAreOfferedInCapitalsForThreeToFourteenCharacters) {
    const std::string upper = Capitals(ShippedSet(6));
    ASSERT_NE(upper, ShippedSet(6)) << "the shipped set is written in small letters";

    Open("<cfquery name=\"q\">\nSELECT * FROM t |\n</cfquery>");
    Type("or");
    EXPECT_TRUE(Lists().empty()) << "two characters";
    Type("d");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastListOf(3, upper);
    EXPECT_TRUE(host.autoCompletionActive) << "ORDER is in the list";
}

struct WindowCase {
    int prefilled;  // characters of the word already in the document
    bool offers;
};

class CompletionQueryWindow : public AssistTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CompletionQueryWindow, CountsTheWholeWordBeforeTheCaret) {
    const WindowCase &c = GetParam();
    SetKeywordSet(6, "select " + std::string(20, 'w'));
    Open("<cfquery name=\"q\">\nSELECT " + std::string(static_cast<size_t>(c.prefilled), 'w') + "|\n</cfquery>");
    Type("w");
    EXPECT_EQ(Lists().size(), c.offers ? 1u : 0u) << c.prefilled + 1 << " characters";
}

INSTANTIATE_TEST_SUITE_P(Lengths, CompletionQueryWindow,
    ::testing::Values(WindowCase{1, false}, WindowCase{2, true}, WindowCase{13, true}, WindowCase{14, false}));

TEST_F(Completion, QueryKeywordsStayInCapitalsWhenTheHostSendsThemAgainInSmallLetters) {
    Open("<cfquery name=\"q\">\nSELECT |\n</cfquery>");
    Type("fro");
    SetKeywordSet(6, "select from where");
    Open("<cfquery name=\"q\">\nSELECT |\n</cfquery>");
    Type("fro");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(3, "FROM SELECT WHERE");
    EXPECT_STREQ(context->wordListTexts[6].get(), "select from where") << "the set itself stays as sent";
}

// Inside an expression tag within a query both keyword offers run, the
// script keywords last, so that theirs is the list the editor keeps.
TEST_F(Completion, BothKeywordOffersRunInsideAnExpressionTagOfAQuery) {
    Open("<cfquery name=\"q\">\n<cfset x = | + 1>\n</cfquery>");
    Type("des");
    ASSERT_EQ(Lists().size(), 2u);
    const std::vector<std::string> query = WordsOf(Lists()[0]);
    const std::vector<std::string> capitals = WordsOf(Capitals(ShippedSet(6)));
    EXPECT_EQ(std::set<std::string>(query.begin(), query.end()), std::set<std::string>(capitals.begin(), capitals.end()));
    ExpectLastListOf(3, ShippedSet(2));
}

TEST_F(Completion, NoQueryKeywordsOnTheLineThatOpensTheRegion) {
    Open("<cfquery name=\"q\">SELECT |\n</cfquery>");
    Type("fro");
    EXPECT_TRUE(Lists().empty());
}

TEST_F(Completion, QueryKeywordsNeedTheirSet) {
    SetKeywordSet(6, "");
    context->wordListTexts[6].reset();
    Open("<cfquery name=\"q\">\nSELECT |\n</cfquery>");
    Type("fro");
    EXPECT_TRUE(Lists().empty());
}

// Script keywords: inside cfscript, an expression tag or an expression, when
// the typed word begins a word of set 2 that follows a space.
struct ScriptCase {
    const char *document;
    const char *typed;
    bool offers;
};

std::ostream &operator<<(std::ostream &out, const ScriptCase &c) {
    return out << c.document << " + " << c.typed;
}

class CompletionScript : public AssistTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(CompletionScript, OffersTheSetAsTheHostGaveIt) {
    const ScriptCase &c = GetParam();
    Open(c.document);
    Type(c.typed);
    if (!c.offers) {
        EXPECT_TRUE(Lists().empty());
        return;
    }
    // The list opens at the third character; the editor narrows it from there.
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastListOf(3, ShippedSet(2));
}

INSTANTIATE_TEST_SUITE_P(Regions, CompletionScript,
    ::testing::Values(ScriptCase{"<cfscript>\nx = |;\n</cfscript>", "arr", true},
        ScriptCase{"<cfscript>\nx = |;\n</cfscript>", "ARRAYap", true},
        ScriptCase{"<cfscript>\nx = |;\n</cfscript>", "zzq", false},
        ScriptCase{"<cfscript>\nx = |;\n</cfscript>", "ar", false},
        ScriptCase{"<cfset x = | + 1>", "uca", true},
        ScriptCase{"<cfoutput>#|#</cfoutput>", "uca", true},
        // A finished word that no other goes on from takes no list.
        ScriptCase{"<cfset x = | + 1>", "len", false},
        // Outside code a word is only text.
        ScriptCase{"<p>|</p>", "len", false},
        // The cfscript region opened on the caret's own line does not count.
        ScriptCase{"<cfscript>x = |;\n</cfscript>", "arr", false}));

// The window counts the whole word before the caret, typed now or before.
TEST_F(Completion, ScriptKeywordsNeedThreeToFourteenCharacters) {
    ASSERT_NE(ShippedSet(2).find(" AddSOAPRequestHeader "), std::string::npos);
    Open("<cfscript>\nx = AddSOAPReques|;\n</cfscript>");
    Type("t");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastListOf(14, ShippedSet(2));

    Open("<cfscript>\nx = AddSOAPRequest|;\n</cfscript>");
    Type("H");
    EXPECT_TRUE(Lists().empty()) << "15 characters";
}

// Every word counts, the set's first one too, whatever spaces the host put
// between them; a word that begins none, or a finished word that no other
// goes on from, offers nothing.
TEST_F(Completion, TheScriptSetIsOfferedWhenOneOfItsWordsBeginsWithTheTypedWord) {
    SetKeywordSet(2, "absolute\tlen\n lenient");
    const struct {
        const char *typed;
        bool offers;
    } cases[] = {{"abs", true}, {"ABS", true}, {"len", true}, {"lenie", true}, {"lenient", false}, {"xyz", false}};
    for (const auto &c : cases) {
        Open("<cfscript>\nx = |;\n</cfscript>");
        Type(c.typed);
        EXPECT_EQ(host.autoCompletionActive, c.offers) << c.typed;
        if (c.offers)
            ExpectLastListOf(3, "absolute len lenient");
    }
}

// Tag names after "<": set 1 after a small "cf", else set 0, none in a query.
struct TagNameCase {
    const char *document;
    const char *typed;
    int set;  // -1: nothing
};

std::ostream &operator<<(std::ostream &out, const TagNameCase &c) {
    return out << c.document << " + " << c.typed;
}

class CompletionTagNames : public AssistTest, public ::testing::WithParamInterface<TagNameCase> {};

// The choice of set is what is tested here; the editor's own word list is
// the subject of other tests. The list comes at the first letter, the user
// types on in it, and the one open at the end is the one the user sees.
TEST_P(CompletionTagNames, ChoosesTheSetByTheFirstTwoCharacters) {
    const TagNameCase &c = GetParam();
    host.wordCompletion = false;
    Open(c.document);
    Type(c.typed);
    if (c.set < 0) {
        EXPECT_FALSE(host.autoCompletionActive);
        return;
    }
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_TRUE(host.autoCompletionActive);
    ExpectLastListOf(1, ShippedSet(c.set));
}

// Capitals make no ColdFusion list, and no HTML name begins with "cf".
INSTANTIATE_TEST_SUITE_P(Sets, CompletionTagNames,
    ::testing::Values(TagNameCase{"text |", "<cf", 1}, TagNameCase{"text |", "<CF", -1},
        TagNameCase{"text |", "<Cf", -1}, TagNameCase{"text |", "<di", 0}, TagNameCase{"text |", "<Ta", 0},
        TagNameCase{"<cfquery name=\"q\">\n|", "<di", -1}, TagNameCase{"<cfquery name=\"q\">\n|", "<cf", 1},
        TagNameCase{"<cfscript>\n|", "<cf", -1}));

TEST_F(Completion, TagNamesNeedTheirSet) {
    context->wordListTexts[1].reset();
    Open("text |");
    Type("<cf");
    EXPECT_TRUE(Lists().empty());
    SetKeywordSet(1, "  ");
    Open("text |");
    Type("<cf");
    EXPECT_TRUE(Lists().empty());
}

// The closing tag after "</": the caret line's innermost open tag, else the
// fold parent's, less what the caret's line closed.
struct ClosingCase {
    const char *document;
    const char *proposal;  // empty: nothing
};

std::ostream &operator<<(std::ostream &out, const ClosingCase &c) {
    return out << c.document;
}

class CompletionClosingTag : public AssistTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(CompletionClosingTag, ProposesTheInnermostOpenTag) {
    const ClosingCase &c = GetParam();
    Open(c.document);
    Type("</");
    if (std::string(c.proposal).empty()) {
        EXPECT_TRUE(Lists().empty());
        return;
    }
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, c.proposal);
}

INSTANTIATE_TEST_SUITE_P(Examples, CompletionClosingTag,
    ::testing::Values(ClosingCase{"<cfloop index=\"i\" from=\"1\" to=\"3\"><cfif i GT 1>|", "cfif>"},
        ClosingCase{"<cfloop index=\"i\" from=\"1\" to=\"3\">\n  |", "cfloop>"},
        // Closing ColdFusion tags never take the line's count below zero.
        ClosingCase{"<cfloop index=\"i\" from=\"1\" to=\"3\">\n</cfloop> |", "cfloop>"},
        // An HTML tag the caret's line has closed is not offered.
        ClosingCase{"<cfloop index=\"i\" from=\"1\" to=\"3\"><div>\n</div>|", "cfloop>"},
        ClosingCase{"<div>|", "div>"},
        ClosingCase{"<div><span>\n  text |", "span>"},
        // Void tags stay out of the list.
        ClosingCase{"<div><cfset x = 1>|", "div>"},
        ClosingCase{"plain text |", ""},
        ClosingCase{"<div>\n</div>\n|", ""}));

TEST_F(Completion, ClosingTagCountsTheCharactersTypedAfterTheSlash) {
    Open("<cfloop index=\"i\" from=\"1\" to=\"3\">\n  |");
    Type("</");
    host.autoCompletionActive = false;
    Type("c");
    ASSERT_EQ(Lists().size(), 2u);
    ExpectLastList(1, "cfloop>");
}

// The fold parent's line is read in blocks however long it is: the editor
// answers only the few characters the handler asks about by message.
TEST_F(Completion, TheParentLineIsNotReadAMessagePerCharacter) {
    for (const int length : {10, 100000}) {
        Open("<div>" + std::string(length, 'x') + "\n|");
        host.ClearRecord();
        Type("</");
        ASSERT_EQ(Lists().size(), 1u) << length;
        ExpectLastList(0, "div>");
        EXPECT_LE(ViewMessages(SCI_GETCHARAT), 4) << length;
    }
}

TEST_F(Completion, AnHtmlTagNameTooLongForTheProposalIsNotProposed) {
    const std::string name(99, 'd');
    SetKeywordSet(0, name + " " + std::string(98, 'e'));
    Open("<" + name + ">|");
    Type("</");
    EXPECT_TRUE(Lists().empty());
    Open("<" + std::string(98, 'e') + ">|");
    Type("</");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, std::string(98, 'e') + ">");
}

}  // namespace
