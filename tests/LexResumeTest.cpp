// The editor restyles from the start of any line after an edit, with the
// style of the character before as the initial style. Such a run must give
// the same styles, fold levels and line states as styling the whole document,
// as long as no string, expression or tag runs over a line end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"
#include "tests/support/SharedContext.h"
#include "tests/support/StyleLetters.h"

namespace {

const char *const orderPage =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head>\n"
    "<title>Orders</title>\n"
    "<style>\n"
    "body { margin: 0; font-size: 12px; }\n"
    "#main .color { color: red; }\n"
    "</style>\n"
    "<script>\n"
    "function show(id) {\n"
    "  var el = document.getElementById(id); // find it\n"
    "  /* show\n"
    "     it */\n"
    "  return el;\n"
    "}\n"
    "</script>\n"
    "</head>\n"
    "<body>\n"
    "<!--- the order list\n"
    "      <!--- nested ---> still comment --->\n"
    "<cfquery name=\"orders\" datasource=\"shop\">\n"
    "SELECT id, total FROM orders\n"
    "WHERE status = 'open' AND total > #minTotal#\n"
    "ORDER BY id\n"
    "</cfquery>\n"
    "<cfoutput query=\"orders\">\n"
    "<div class=\"row\">#id# costs #dollarFormat(total)# ## done</div>\n"
    "</cfoutput>\n"
    "<cfif orders.recordCount eq 0>\n"
    "<p>No orders</p>\n"
    "<cfelseif orders.recordCount gt 10>\n"
    "<p>Many</p>\n"
    "<cfelse>\n"
    "<p>Some</p>\n"
    "</cfif>\n"
    "<!-- plain html comment -->\n"
    "<cfset x = \"a \"\"quoted\"\" b\">\n"
    "<cfinclude template=\"footer.cfm\">\n"
    "</body>\n"
    "</html>\n";

const char *const scriptComponent =
    "<cfcomponent>\n"
    "<cfscript>\n"
    "function total(list) {\n"
    "  var sum = 0; // running\n"
    "  for (var i = 1; i <= arrayLen(list); i++) {\n"
    "    sum += list[i];\n"
    "  }\n"
    "  /* done\n"
    "     here */\n"
    "  return sum;\n"
    "}\n"
    "</cfscript>\n"
    "<cffunction name=\"render\" output=\"true\">\n"
    "<cfargument name=\"rows\" type=\"query\">\n"
    "<cfoutput>\n"
    "<table>\n"
    "<cfloop query=\"rows\">\n"
    "<tr><td>#rows.name#</td><td>#numberFormat(rows.total, '9.99')#</td></tr>\n"
    "</cfloop>\n"
    "<cfoutput>#inner#</cfoutput>\n"
    "</table>\n"
    "#outer#\n"
    "</cfoutput>\n"
    "<cfquery name=\"u\">\n"
    "UPDATE users SET name = <cfqueryparam value=\"#form.name#\" cfsqltype=\"cf_sql_varchar\">\n"
    "WHERE id = <cfqueryparam value=\"#url.id#\"> /* by id */\n"
    "</cfquery>\n"
    "</cffunction>\n"
    "</cfcomponent>\n";

// A component written in script syntax: cfscript from its first character.
const char *const scriptSyntaxComponent =
    "/**\n"
    " * Orders of one customer.\n"
    " * @author shop\n"
    " */\n"
    "import models.Order;\n"
    "// the service\n"
    "component\n"
    "    extends=\"base.Service\"\n"
    "    accessors=\"true\" {\n"
    "  property name=\"orders\" type=\"array\";\n"
    "  public string function heading(required string title) {\n"
    "    var html = \"<h2>\" & arguments.title & \"</h2>\"; // markup in a string\n"
    "    if (len(title) gt 40) {\n"
    "      for (var i = 1; i <= 3; i++) {\n"
    "        html &= '<b>' & i & '</b>';\n"
    "      }\n"
    "    }\n"
    "    /* done\n"
    "       here */\n"
    "    return html;\n"
    "  }\n"
    "}\n";

// Records which lines get a fold level or a line state written.
class RecordingDocument : public MemoryDocument {
public:
    using MemoryDocument::MemoryDocument;
    int SCI_METHOD SetLevel(int line, int level) override {
        levelLines.push_back(line);
        return MemoryDocument::SetLevel(line, level);
    }
    int SCI_METHOD SetLineState(int line, int state) override {
        stateLines.push_back(line);
        return MemoryDocument::SetLineState(line, state);
    }
    std::vector<int> levelLines;
    std::vector<int> stateLines;
};

std::string WithCrLf(const std::string &text) {
    std::string result;
    for (char ch : text) {
        if (ch == '\n')
            result += '\r';
        result += ch;
    }
    return result;
}

// Run with each document layout: the first interface's and Scintilla 4's.
class LexResume : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        lexer = LexerColdFusion::LexerFactory();
        ASSERT_NE(lexer, nullptr);
        for (int n = 0; n < LanguageData::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
    }
    void TearDown() override {
        if (lexer)
            lexer->Release();
        LanguageData *context = LanguageData::Instance();
        ForgetKeywordSets(*context);
    }

    void ExpectResumable(const std::string &text, bool everyStyle = true, int codePage = 0) {
        MemoryDocument document(text, codePage);
        document.SetVersion(GetParam());
        if (codePage == 932) {
            document.SetLeadBytes(0x81, 0x9F);
            document.AddLeadBytes(0xE0, 0xFC);
        }
        LexWhole(*lexer, document);
        ASSERT_EQ(document.ErrorStatus(), 0);
        const std::string styles = StyleLetters(document.Styles());
        // Every kind of construct is present, so the comparison means something.
        for (char letter : std::string(everyStyle ? "hcdsmbCekqjyu" : ""))
            EXPECT_NE(styles.find(letter), std::string::npos) << letter;
        const std::vector<int> levels = document.levels;
        const std::vector<int> lineStates = document.lineStates;
        for (int line = 0; line < document.LineCount(); ++line) {
            SCOPED_TRACE(line);
            LexFromLine(*lexer, document, line);
            EXPECT_EQ(StyleLetters(document.Styles()), styles);
            EXPECT_EQ(document.levels, levels);
            EXPECT_EQ(document.lineStates, lineStates);
        }
        EXPECT_EQ(document.ErrorStatus(), 0);
    }

    // Every range from the start that ends inside a line, then the run from
    // that line's start (see RangeEndingInsideALine).
    void ExpectEveryRangeEndResumes(const std::string &text) {
        MemoryDocument whole(text);
        LexWhole(*lexer, whole);
        ASSERT_EQ(whole.ErrorStatus(), 0);

        for (int end = 1; end < static_cast<int>(text.size()); ++end) {
            if (text[end - 1] == '\n')
                continue;
            SCOPED_TRACE(end);
            RecordingDocument document(text);
            lexer->Lex(0, end, 0, &document);
            const int cutLine = document.LineFromPosition(end);
            // A ColdFusion comment marker that starts inside the range records its
            // depth on its line as it is met; nothing else writes a line state
            // before the line ends.
            bool commentMarker = false;
            for (int pos = document.LineStart(cutLine); pos < end; ++pos)
                commentMarker = commentMarker || text.compare(pos, 5, "<!---") == 0;
            for (int line : document.stateLines)
                EXPECT_TRUE(line < cutLine || (line == cutLine && commentMarker)) << line;
            for (int line : document.levelLines)
                EXPECT_LE(line, cutLine);

            LexFromLine(*lexer, document, cutLine);
            EXPECT_EQ(StyleLetters(document.Styles()), StyleLetters(whole.Styles()));
            EXPECT_EQ(document.levels, whole.levels);
            EXPECT_EQ(document.lineStates, whole.lineStates);
        }
    }

    ILexer *lexer = nullptr;
};

TEST_P(LexResume, RealisticDocuments) {
    ExpectResumable(std::string(orderPage) + scriptComponent);
}

// Lines whose last marker ends exactly at the line end, and comments that
// span lines inside a region, still leave a state to resume from.
TEST_P(LexResume, LinesEndingInMarkersAndComments) {
    const char *const text =
        "<cfoutput>\n"
        "<!-- note -->\n"
        "<p>#a#</p>\n"
        "<!-- one\n"
        "two -->\n"
        "<b>#b#</b>\n"
        "</cfoutput>\n"
        "<cfquery name=\"q\">\n"
        "SELECT a <!--- the\n"
        "filter ---> FROM t\n"
        "WHERE b = 1\n"
        "</cfquery>\n"
        "<p>done</p>\n";
    ExpectResumable(text, false);
    ExpectResumable(WithCrLf(text), false);
}

TEST_P(LexResume, ScriptSyntaxComponent) {
    MemoryDocument document(scriptSyntaxComponent);
    LexWhole(*lexer, document);
    const std::string styles = StyleLetters(document.Styles());
    for (char letter : std::string("kdsmb"))
        EXPECT_NE(styles.find(letter), std::string::npos) << letter;
    EXPECT_EQ(document.levels.back(), SC_FOLDLEVELBASE);
    ExpectResumable(scriptSyntaxComponent, false);
    ExpectResumable(WithCrLf(scriptSyntaxComponent), false);
}

// In a double-byte code page a lead byte right before a line end stands alone:
// the line still ends there and leaves its cfoutput depth, regions and fold
// level for a run that starts on the next line.
TEST_P(LexResume, LeadByteBeforeALineEnd) {
    const char *const text =
        "<cfoutput>\n"
        "<div>\x93\xfa\x82\n"
        "#name# \x82\n"
        "</div>\n"
        "<cfquery name=\"q\">\xe0\n"
        "select a from t \xfc\n"
        "</cfquery>\n"
        "<cfscript>\n"
        "var x = \"\x82\x40\";\x82\n"
        "if (x) { y = 1; }\n"
        "</cfscript>\n"
        "</cfoutput>\x82";
    std::string loneCr = text;
    std::replace(loneCr.begin(), loneCr.end(), '\n', '\r');
    for (const std::string &variant : {std::string(text), WithCrLf(text), loneCr}) {
        SCOPED_TRACE(variant);
        ExpectResumable(variant, false, 932);
    }
    MemoryDocument document(text, 932);
    document.SetLeadBytes(0x81, 0x9F);
    document.AddLeadBytes(0xE0, 0xFC);
    LexWhole(*lexer, document);
    const size_t hash = std::string(text).find('#');
    EXPECT_EQ(document.StyleAt(static_cast<int>(hash) + 1), 13) << "the expression after the line";
    EXPECT_GT(document.levels[2] & SC_FOLDLEVELNUMBERMASK, SC_FOLDLEVELBASE);
}

// A range may end anywhere, also inside a tag name, a keyword or a marker
// that a step jumps over. The line cut there is not finished: no fold level
// for the line after it and no line state for it, as its end was never seen,
// and the run from its start then gives what styling the whole does.
TEST_P(LexResume, RangeEndingInsideALine) {
    ExpectEveryRangeEndResumes(
        "<cfoutput>\n"
        "<cfif a eq 1><p>#a#</p></cfif>\n"
        "<!--- note ---><!-- html -->\n"
        "<cfquery name=\"q\">\n"
        "SELECT a FROM t WHERE b = 1\n"
        "</cfquery>\n"
        "<cfscript>\n"
        "var x = arrayLen(y); // count\n"
        "</cfscript>\n"
        "<![CDATA[ x ]]><cfset z = 1>\n"
        "</cfoutput>\n");
}

// The same inside tags with attributes and values, ColdFusion's and HTML's,
// inside cfoutput and outside it.
TEST_P(LexResume, RangeEndingInsideATag) {
    ExpectEveryRangeEndResumes(
        "<div class=\"a b\" id='c'><td title=\"#x#\" data-a=\"b-c\">y</td></div>\n"
        "<cfinclude template=\"a.cfm\"><cfparam name=\"\" default =\"d\">\n"
        "<cfoutput><a href=\"p.cfm?id=#id#\" b=\"-->\">#id#</a>\n"
        "<cfloop query=\"q\"><td x=\"1\"></td></cfloop></cfoutput>\n");
}

TEST_P(LexResume, WindowsLineEnds) {
    ExpectResumable(WithCrLf(std::string(orderPage) + scriptComponent));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LexResume, ::testing::Values(dvOriginal, dvLineEnd, dvRelease4),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Version" + std::to_string(info.param);
                         });

}  // namespace
