// The editor restyles from the start of any line after an edit, with the
// style of the character before as the initial style. Such a run must give
// the same styles, fold levels and line states as styling the whole document,
// as long as no string, expression or tag runs over a line end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/LexerColdFusion.h"
#include "plugin/PluginContext.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"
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
        for (int n = 0; n < PluginContext::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
    }
    void TearDown() override {
        if (lexer)
            lexer->Release();
        PluginContext *context = PluginContext::Instance();
        for (int n = 0; n < PluginContext::keywordSetCount; ++n) {
            context->wordLists[n]->Clear();
            context->wordListTexts[n].reset();
            context->wordListTextsLower[n].reset();
        }
        context->styledBufferId = 0;
        context->lastDocument = nullptr;
    }

    void ExpectResumable(const std::string &text, bool everyStyle = true) {
        MemoryDocument document(text);
        document.SetVersion(GetParam());
        LexWhole(*lexer, document);
        ASSERT_EQ(document.ErrorStatus(), 0);
        const std::string styles = StyleLetters(document.Styles());
        // Every kind of construct is present, so the comparison means something.
        for (char letter : std::string(everyStyle ? "hcdsmbCekqjyu" : ""))
            EXPECT_NE(styles.find(letter), std::string::npos) << letter;
        const std::vector<int> levels = document.levels;
        const std::vector<int> lineStates = document.lineStates;
        for (int line = 1; line < document.LineCount(); ++line) {
            SCOPED_TRACE(line);
            LexFromLine(*lexer, document, line);
            EXPECT_EQ(StyleLetters(document.Styles()), styles);
            EXPECT_EQ(document.levels, levels);
            EXPECT_EQ(document.lineStates, lineStates);
        }
        EXPECT_EQ(document.ErrorStatus(), 0);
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

TEST_P(LexResume, WindowsLineEnds) {
    ExpectResumable(WithCrLf(std::string(orderPage) + scriptComponent));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LexResume, ::testing::Values(dvOriginal, dvLineEnd, dvRelease4),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Version" + std::to_string(info.param);
                         });

}  // namespace
