// Rules of the styling that the digests of whole outputs also hold, each
// named here with a small text of its own, so that digests taken again after
// an intended change cannot carry a broken rule in with them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/EngineHarness.h"

namespace {

class LexerRules : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseFixtureKeywords();
    }
};

struct RuleCase {
    const char *rule;
    const char *text;
    const char *styles;  // one letter per byte (tests/support/StyleLetters.h)
};

// The cursor jumps over a comment marker's bytes: at the document's end, at
// a line end and in a code page with lead bytes it must stand where single
// moves would have left it. Each text alone, and followed by more lines.
TEST_F(LexerRules, CommentMarkersAtLineAndDocumentEnds) {
    const int base = SC_FOLDLEVELBASE;
    const int header = SC_FOLDLEVELHEADERFLAG;
    struct Case {
        const char *text;
        const char *styles;
        std::vector<int> levels;
        std::vector<int> lineStates;
    };
    const Case cases[] = {
        {"<!---", "CCCCC", {base | header}, {1}},
        {"<!--- a --->", "CCCCCCCCCCCC", {base}, {0}},
        {"x<!---\n--->", ".CCCCCCCCCC", {base | header, base + 1}, {1, 0}},
        {"<!--- a ---", "CCCCCCCCCCC", {base | header}, {1}},
        {"<!--- a --->\n", "CCCCCCCCCCCC.", {base, base}, {0, 0}},
        {"<!---\r\n--->\r\n", "CCCCCCCCCCC..", {base | header, base + 1, base}, {1, 0, 0}},
        {"<!--", "mmmm", {base | header}, {0x120}},
        {"<!-- a -->", "mmmmmmmmmm", {base}, {0}},
        {"<!--\n-->", "mmmmmmmm", {base | header, base + 1}, {0x120, 0}},
        {"a -->", ".....", {base}, {0}},
        {"-->\n", "....", {base, base - 1}, {0, 0}},
        {"<![CDATA", "........", {base}, {0}},
        {"<![CDATA[x]]>\n<b>", "..............hhh", {base, base}, {0, 0x20}},
        {"<!--- <!--- a ---> --->", "CCCCCCCCCCCCCCCCCCCCCCC", {base}, {0}},
        {"<!--- a ---><!--- b --->", "CCCCCCCCCCCCCCCCCCCCCCCC", {base}, {0}},
        {"<!--- \x93\xfa --->\x93\xfa<!-- \x93\xfa -->", "CCCCCCCCCCCCC..mmmmmmmmmmm", {base}, {0}},
    };
    for (const Case &c : cases) {
        for (int codePage : {0, 932}) {
            SCOPED_TRACE(std::string(c.text) + (codePage ? " in code page 932" : ""));
            const std::string text = c.text;
            // Followed by more, the text's last line ends later: only the lines before it are compared.
            for (const bool followed : {false, true}) {
                MemoryDocument document(followed ? text + "\n" + std::string(200, 'x') + "\n" : text, codePage);
                if (codePage == 932)
                    document.SetLeadBytes(0x81, 0x9F);
                EXPECT_EQ(Style(document).substr(0, text.size()), c.styles) << "followed: " << followed;
                const size_t lines = c.levels.size() - (followed ? 1 : 0);
                EXPECT_EQ(std::vector<int>(document.levels.begin(), document.levels.begin() + lines),
                          std::vector<int>(c.levels.begin(), c.levels.begin() + lines));
                EXPECT_EQ(std::vector<int>(document.lineStates.begin(), document.lineStates.begin() + lines),
                          std::vector<int>(c.lineStates.begin(), c.lineStates.begin() + lines));
            }
        }
    }
}

TEST_F(LexerRules, Styles) {
    const RuleCase cases[] = {
        // Inside a ColdFusion comment nothing but the comment is recognised.
                {"no query keywords in a ColdFusion comment", "<cfquery><!--- select ---></cfquery>",
         "cccccccccCCCCCCCCCCCCCCCCCcccccccccc"},
        {"no script keywords in a ColdFusion comment", "<script><!--- var ---></script>", "hhhhhhhhCCCCCCCCCCCCCChhhhhhhhh"},
        {"no style sheet keywords in a ColdFusion comment", "<style><!--- color ---></style>", "hhhhhhhCCCCCCCCCCCCCCCChhhhhhhh"},
        {"no expression-tag keywords in a ColdFusion comment", "<cfset x = <!--- var ---> 1>", "cccccc.....CCCCCCCCCCCCCC..c"},
        {"no tags, strings or expressions in a ColdFusion comment", "<cfoutput><!--- <b>\"#a#\" ---></cfoutput>",
         "ccccccccccCCCCCCCCCCCCCCCCCCCccccccccccc"},
        // Comments and strings of scripts hide their keywords; SQL shows them.
        {"no cfscript keywords in a block comment", "<cfscript>/* var */</cfscript>", "ccccccccccbbbbbbbbbccccccccccc"},
        {"no cfscript keywords in a line comment", "<cfscript>// var\n</cfscript>", "ccccccccccmmmmmm.ccccccccccc"},
        {"no cfscript keywords in strings", "<cfscript>'var' \"if\"</cfscript>", "ccccccccccsssss.ddddccccccccccc"},
        {"no script keywords in a line comment", "<script>// var\n</script>", "hhhhhhhhmmmmmm.hhhhhhhhh"},
        {"query keywords in SQL strings too", "<cfquery>'select'</cfquery>", "cccccccccsqqqqqqscccccccccc"},
        {"no query keywords in an expression", "<cfquery>#select#</cfquery>", "ccccccccceeeeeeeecccccccccc"},
        // Style sheets.
        {"a hyphenated property is one word", "<style>font-size</style>", "hhhhhhhyyyyyyyyyhhhhhhhh"},
        {"no property after '.' or '#'", "<style>.color #margin</style>", "hhhhhhh..............hhhhhhhh"},
        {"no keywords of a region outside it", "var select color", "................"},
        // "#" expressions: in cfoutput, ColdFusion attribute values and queries only.
        {"no expression in a comment inside cfoutput", "<cfoutput><!-- #a# --></cfoutput>", "ccccccccccmmmmmmmmmmmmccccccccccc"},
        {"a doubled # is a literal one", "<cfoutput>##a##</cfoutput>", "cccccccccc.....ccccccccccc"},
        {"# in page text is text", "x #a# y", "......."},
        {"# in an HTML attribute value outside cfoutput is text", "<div title=\"#a#\">", "hhhhhhhhhhhhhhhhh"},
        {"# in a ColdFusion attribute value is an expression", "<cfinclude template=\"#a#\">", "ccccccccccuuuuuuuuucdeeedc"},
        // Single quotes make strings only in code.
        {"a single quote in markup is text", "<p>it's</p>", "hhh....hhhh"},
        {"a single quote in a style sheet is text", "<style>a'b</style>", "hhhhhhh...hhhhhhhh"},
    };
    for (const RuleCase &c : cases)
        EXPECT_EQ(Style(c.text), c.styles) << c.rule << "\n" << c.text;
}

}  // namespace

// Words are read many bytes at a time from the accessor's window where it
// holds them, else byte by byte: keywords and other words, of every length
// around the sixteen bytes read at once, are told alike wherever they stand
// against the window's end.
TEST_F(LexerRules, WordsAreToldAlikeAcrossTheReadWindowsEnd) {
    const std::vector<std::pair<std::string, bool>> words = {
        {"var", true},         {"abcdefghijklmno", false}, {"abcdefghijklmnop", false}, {"abcdefghijklmnopq", false},
        {"Return", true},      {"x", false},               {"eq", true},                {"functio", false},
        {"function", true},    {"functions", false},       {"A_b.c9", false},           {"functionfunctionf", false},
        {"if", true}};
    for (int filler = 3940; filler < 4010; ++filler) {
        SCOPED_TRACE(filler);
        std::string text = "<cfscript>" + std::string(filler, ' ');
        std::string expected = std::string(10, 'c') + std::string(filler, '.');
        for (const auto &[word, listed] : words) {
            text += word + " ";
            expected += std::string(word.size(), listed ? 'k' : '.') + ".";
        }
        text += "</cfscript>";
        expected += std::string(11, 'c');
        ASSERT_EQ(Style(text), expected);
    }
}
