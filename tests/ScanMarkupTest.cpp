// The styling engine's walk over everything but tags: comments, strings, "#"
// expressions, expression-tag bodies, region keywords, fold levels and line
// states, and what scan-only runs leave out. Expected styles are written one
// letter per byte under the text (see StyleLetters.h), line ends included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/LexStyle.h"
#include "lexer/LineState.h"
#include "lexer/PlainBytes.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/StyleLetters.h"

namespace {

// The two strings run in step: byte n of text is judged by letter n of styles. A character of two
// UTF-8 bytes therefore needs two letters, as the é after "var" does in the cfscript keyword case.
struct StyleCase {
    const char *what;
    const char *text;
    const char *styles;
};

class ScanMarkupStyles : public EngineTest {
protected:
    // The base fixture is set up before the keyword lists go in. The k, q, j and y letters
    // expected below depend on those lists, so a test that styles keywords belongs on this
    // fixture.
    void SetUp() override {
        EngineTest::SetUp();
        UseFixtureKeywords();
    }

    // Mismatches are reported with EXPECT, so one wrong case does not hide the ones after it. The
    // trace carries the case's label and the message adds the source text.
    void ExpectStyles(const std::vector<StyleCase> &cases) {
        for (const StyleCase &c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Style(c.text), c.styles) << c.text;
        }
    }
};

// Nested ColdFusion comments are counted: in the second case the depth goes 1, 2, 1, 0, so the
// first closer leaves " c " inside the comment and "d" is the first plain byte, after 27 in
// comment style. The last cases show that which markers are recognised depends on the region the
// walk is in.
TEST_F(ScanMarkupStyles, Comments) {
    ExpectStyles({
        {"ColdFusion comment", "a<!--- x --->b", ".CCCCCCCCCCCC."},
        {"nested ColdFusion comments", "<!--- a <!--- b ---> c --->d", "CCCCCCCCCCCCCCCCCCCCCCCCCCC."},
        {"closer with no comment open is text", "x--->y", "......"},
        {"HTML comment", "a<!-- b -->c", ".mmmmmmmmmm."},
        // Its first five characters open a ColdFusion comment, and the
        // closer check at the fourth character then closes it again.
        {"empty HTML comment", "<!---->x", "CCCCCCC."},
        {"HTML comment closer without opener", "a-->b", "....."},
        {"what follows a CDATA opener is walked as usual", "<![CDATA[<b>]]>", ".........hhh..."},
        {"block comment in cfscript", "<cfscript>a /* b */ c</cfscript>",
         "cccccccccc..bbbbbbb..ccccccccccc"},
        {"block comment outside regions is text", "a /* b */", "........."},
        {"HTML comment markers in cfquery are text", "<cfquery><!-- x --></cfquery>",
         "ccccccccc..........cccccccccc"},
        {"ColdFusion comment markers in cfscript are text", "<cfscript><!--- if ---></cfscript>",
         "cccccccccc......kk.....ccccccccccc"},
    });
}

// The line end closes these comments and is itself plain. In "x // var" six bytes are comment, the
// break is a dot, and the same word "var" on the next line is a keyword again. In a script block
// the HTML opener works the same way and needs no closer.
TEST_F(ScanMarkupStyles, LineCommentsEndWithTheirLine) {
    ExpectStyles({
        {"cfscript", "<cfscript>\nx // var\nvar\n</cfscript>",
         "cccccccccc."
         "..mmmmmm."
         "kkk."
         "ccccccccccc"},
        {"HTML comment in a script block", "<script>\n<!-- var\nvar\n</script>",
         "hhhhhhhh."
         "mmmmmmmm."
         "jjj."
         "hhhhhhhhh"},
    });
}

// A doubled quote stays within string style: all six bytes of "x""y" are d, the three bytes " & "
// are plain, and 'it''s' gives seven s. Quotes count where the walk is in code, so markup and
// style sheets leave them as text.
TEST_F(ScanMarkupStyles, StringsAndDoubledQuotes) {
    ExpectStyles({
        {"cfset body", "<cfset a = \"x\"\"y\" & 'it''s'>", "cccccc.....dddddd...sssssssc"},
        {"quotes in markup are text", "say \"hi\" it's", "............."},
        {"keyword inside a cfscript string", "<cfscript>x = \"var\";</cfscript>",
         "cccccccccc....ddddd.ccccccccccc"},
        {"single quotes in a style sheet are text", "<style>a{content:'b'}</style>",
         "hhhhhhh..............hhhhhhhh"},
    });
}

// The attribute case nests three deep. The outer quote is d, "#f(" is e, the inner "a" with its
// quotes is d, ")#" is e again, and the last quote still closes the attribute value. The inner
// quotes must not end that value. A doubled "##" opens nothing and stays plain.
TEST_F(ScanMarkupStyles, HashExpressions) {
    ExpectStyles({
        {"outside cfoutput", "#x#", "..."},
        {"inside cfoutput", "<cfoutput>#now()# ## #a#</cfoutput>",
         "cccccccccceeeeeee....eeeccccccccccc"},
        {"in a ColdFusion attribute value", "<cfinclude template=\"#f(\"a\")#\">",
         "ccccccccccuuuuuuuuucdeeedddeedc"},
        {"inside cfquery", "<cfquery>select #x# from</cfquery>", "cccccccccqqqqqq.eee.qqqqcccccccccc"},
        {"inside an HTML comment in cfoutput", "<cfoutput><!-- #a# --></cfoutput>",
         "ccccccccccmmmmmmmmmmmmccccccccccc"},
    });
}

// The body of an expression tag is read as code with the cfscript words, whatever region surrounds
// it. Inside cfquery the cfset body therefore leaves "select" plain and marks "var". The closing
// tag has no body and is styled whole.
TEST_F(ScanMarkupStyles, ExpressionTagBodies) {
    ExpectStyles({
        {"cfif body with keyword", "<cfif x eq 1>y</cfif>", "ccccc...kk..c.ccccccc"},
        {"cfelseif", "<cfelseif true>", "ccccccccc.kkkkc"},
        {"closing cfif is an ordinary tag", "</cfif>", "ccccccc"},
        {"query keyword refused, cfscript keyword taken", "<cfquery><cfset select = var></cfquery>",
         "ccccccccccccccc..........kkkccccccccccc"},
    });
}

// Strings are treated differently by region: 'select' in a cfquery and 'var' in a script block
// keep their keyword style between string quotes, while cfscript styles the whole string as
// string. Word limits matter in style sheets, where "#color", ".color" and "x-color" are refused
// but "font-size" is taken whole. A word cut off by the end of the range is not marked.
TEST_F(ScanMarkupStyles, KeywordsOfTheFourRegions) {
    ExpectStyles({
        {"cfquery", "<cfquery>SELECT a FROM t WHERE x = 'select' /* from */ #from#</cfquery>",
         "cccccccccqqqqqq...qqqq...qqqqq.....sqqqqqqs.bbbbbbbbbb.eeeeeecccccccccc"},
        {"cfscript", "<cfscript>var x = 'var';</cfscript>", "cccccccccckkk.....sssss.ccccccccccc"},
        {"script", "<script>var s = 'var';</script>", "hhhhhhhhjjj.....sjjjs.hhhhhhhhh"},
        {"style", "<style>body {color:red} #color .color x-color font-size</style>",
         "hhhhhhhyyyy..yyyyy............................yyyyyyyyyhhhhhhhh"},
        {"keyword at the end of the range keeps its style", "<cfquery>\nselect", "ccccccccc......."},
        {"a keyword stops before bytes above 127", "<cfscript>var\xC3\xA9</cfscript>",
         "cccccccccckkk..ccccccccccc"},
        {"capitals match", "<cfscript>VAR</cfscript>", "cccccccccckkkccccccccccc"},
        {"no keywords outside regions", "select var", ".........."},
    });
}

// Levels has one entry per line, and the empty line after a final line break is a line too: "<cfif
// a>\n</cfif>\n" needs three. The vectors are compared whole, so a missing entry fails as well.
struct FoldCase {
    const char *what;
    const char *text;
    std::vector<int> levels;
};

// A line at depth 0 has this level rather than 0, which leaves room for lines that close more than
// was opened: they go to base - 1 and base - 2 and are not held at the base.
const int base = SC_FOLDLEVELBASE;
// This flag lies above the bits of the level number, so it can be combined with a depth by "|"
// without changing the depth.
const int header = SC_FOLDLEVELHEADERFLAG;

// A line shows the depth it begins with, and its own openers and closers move the next line. In
// the cfscript case "if (a) {" is base + 1 with the header flag, the two lines after it are base +
// 2, and the closing brace takes effect one line later. The braces in '{}' are counted but cancel
// out, so that line gets no header flag.
TEST_F(ScanMarkupStyles, FoldLevels) {
    const std::vector<FoldCase> cases = {
        {"cfif pair", "<cfif a>\n</cfif>\n", {base | header, base + 1, base}},
        {"void ColdFusion tags", "<cfset a=1>\n<cfelse>\n<cfelseif b>\n", {base, base, base, base}},
        {"div folds, p does not", "<p>\n<div>\n", {base, base | header, base + 1}},
        {"ColdFusion comment over lines", "<!--- a\nb --->\n", {base | header, base + 1, base}},
        {"HTML comment over lines", "<!-- a\nb -->\n", {base | header, base + 1, base}},
        {"cfscript braces, strings included", "<cfscript>\nif (a) {\nx = '{}';\n}\n</cfscript>\n",
         {base | header, (base + 1) | header, base + 2, base + 2, base + 1, base}},
        {"more closers than openers", "</div>\n--> x\n", {base, base - 1, base - 2}},
    };
    for (const FoldCase &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDocument document(c.text);
        Style(document);
        EXPECT_EQ(document.levels, c.levels);
    }
}

// A line's state is what holds at its end. The lines open one thing after another, so each bit can
// be read off: 11 for the first cfoutput level, 18 for script, 19 for style, 17 for cfscript and
// 16 for cfquery. The last line turns 0xF into 0xE because the closing tag clears bit 16 alone.
TEST_F(ScanMarkupStyles, RegionsAndDepthsReachTheLineState) {
    MemoryDocument document("<cfoutput>\n<script>\n<style>\n<cfscript>\n<cfquery>\n</cfquery>\n");
    Style(document);
    const int output = 1 << 11;
    EXPECT_EQ(document.lineStates[0], output);
    EXPECT_EQ(document.lineStates[1], output | 1 << 18);
    EXPECT_EQ(document.lineStates[2], output | 1 << 18 | 1 << 19);
    EXPECT_EQ(document.lineStates[3], output | 1 << 17 | 1 << 18 | 1 << 19);
    EXPECT_EQ(document.lineStates[4], output | 0xF << 16);
    EXPECT_EQ(document.lineStates[5], output | 0xE << 16);
}

// Each line's state lands on that line whatever ends it, also where a step
// jumps straight onto the line end, on the last line without one, and in a
// run that begins further down.
TEST_F(ScanMarkupStyles, EveryLineEndReachesItsOwnLine) {
    // Four kinds of ending are mixed: LF, CR, CR LF and none. Tags and comments end directly
    // before several of them, so the walk reaches the line end in one jump.
    MemoryDocument document("<cfoutput>\n"
                            "a<!-- b -->\r"
                            "<cfoutput>\r\n"
                            "x<!--- y --->\n"
                            "<cfoutput>\r"
                            "<cfoutput>x");
    const std::vector<int> depths = {1, 1, 2, 2, 3, 4};
    Style(document);
    // The loops below index depths by line number, so a different line count has to stop the test
    // here.
    ASSERT_EQ(document.LineCount(), static_cast<int>(depths.size()));
    for (int line = 0; line < document.LineCount(); ++line)
        EXPECT_EQ(LineState::CfoutputDepth(document.lineStates[line]), depths[line]) << "line " << line;
    for (int from = 1; from < document.LineCount(); ++from) {
        document.lineStates.assign(document.lineStates.size(), 0);
        document.lineStates[from - 1] = LineState::WithCfoutputDepth(0, depths[from - 1]);
        StyleFromLine(document, from);
        for (int line = from; line < document.LineCount(); ++line)
            EXPECT_EQ(LineState::CfoutputDepth(document.lineStates[line]), depths[line])
                << "from line " << from << ", line " << line;
    }
    EXPECT_EQ(document.OutOfRangeWrites(), 0);
}

TEST_F(ScanMarkupStyles, LineStateKeepsUnusedBitsAndRecordsExpressionTags) {
    MemoryDocument document("<cfset a = 1\n>\n");
    // Bits 21 to 31 are set beforehand. The walk may change the bits it uses below them but has to
    // carry these over.
    document.lineStates[0] = static_cast<int>(0xFFE00000u);
    Style(document);
    EXPECT_EQ(static_cast<unsigned int>(document.lineStates[0]), 0xFFE00000u | 1u << 20);
    EXPECT_EQ(document.lineStates[1], 0);
}

TEST_F(ScanMarkupStyles, CommentDepthIsStoredWhileItLasts) {
    MemoryDocument document("<!--- a <!--- b\nc --->\n--->x\n");
    EXPECT_EQ(Style(document), "CCCCCCCCCCCCCCCC"
                               "CCCCCCC"
                               "CCCC..");
    EXPECT_EQ(LineState::CfCommentDepth(document.lineStates[0]), 2);
    EXPECT_EQ(LineState::CfCommentDepth(document.lineStates[1]), 1);
    EXPECT_EQ(LineState::CfCommentDepth(document.lineStates[2]), 0);
}

// A run resuming inside a ColdFusion comment takes the depth from the line
// before; any other initial style ignores it.
TEST_F(ScanMarkupStyles, ResumedCommentDepthNeedsAsManyClosers) {
    MemoryDocument inside("a\nb ---> c ---> d");
    inside.lineStates[0] = LineState::WithCfCommentDepth(0, 2);
    LexAccessor accessor(&inside);
    ScanState scan;
    ScanMarkup(scan, 2, inside.Length() - 2, CfComment, accessor, true);
    // Flush hands the accessor's pending styles to the document, so it has to come before Styles()
    // is read.
    accessor.Flush();
    EXPECT_EQ(StyleLetters(inside.Styles()).substr(2), "CCCCCCCCCCCCC..");

    MemoryDocument outside("a\nb ---> c");
    outside.lineStates[0] = LineState::WithCfCommentDepth(0, 2);
    LexAccessor plain(&outside);
    // The used record goes in again as it is, since ScanMarkup resets it at the start. With the
    // initial style Default the stored depth of 2 has no effect and the closer is plain text.
    ScanMarkup(scan, 2, outside.Length() - 2, Default, plain, true);
    plain.Flush();
    EXPECT_EQ(StyleLetters(outside.Styles()).substr(2), "........");
}

class ScanOnly : public ScanMarkupStyles {};

// The text would give a styling run tags, an expression, a fold and two line states to store, yet
// no write may be counted. The single StartStyling call is still expected.
TEST_F(ScanOnly, WritesNothing) {
    MemoryDocument document("<cfoutput>#a#</cfoutput>\n<div>\n");
    Scan(document, 0, document.Length(), 0);

    EXPECT_EQ(document.WriteCount(), 0);
    EXPECT_EQ(document.StartStylingCount(), 1);
}

// Leftovers of an earlier run are put into the record by hand. A length of 0 leaves nothing to
// walk, but callers read the record afterwards, so it must be cleared before the run gives up.
TEST_F(ScanOnly, EmptyRangeStillResetsTheRecord) {
    MemoryDocument document("<cfif a>");
    ScanState scan;
    scan.openTagCount = 5;
    scan.inHashExpression = 1;
    scan.cfTagName[0] = 'x';
    LexAccessor accessor(&document);
    ScanMarkup(scan, 0, 0, 0, accessor, true);
    EXPECT_EQ(scan.openTagCount, 0);
    EXPECT_EQ(scan.inHashExpression, 0);
    EXPECT_STREQ(scan.cfTagName, "");
    EXPECT_EQ(document.WriteCount(), 0);
}

// The style stays at the initial style: on a line that begins inside a
// ColdFusion tag every counted double quote is an attribute quote.
TEST_F(ScanOnly, KeepsTheInitialStyle) {
    // A styling run would be back in plain text after the ">". The scan stays at CfTag, so the
    // quote after "a=" sets inAttributeQuote and leaves inDoubleQuote at 0.
    MemoryDocument document("<cfscript> a=\"x");
    const ScanState scan = Scan(document, 0, document.Length(), CfTag);
    EXPECT_EQ(scan.inAttributeQuote, 1);
    EXPECT_EQ(scan.inDoubleQuote, 0);
    EXPECT_EQ(scan.styleBeforeAttributeQuote, 0);
}

TEST_F(ScanOnly, ReportsOpenStringsAndExpressions) {
    struct Case {
        const char *text;
        int expressionTag, singleQuote, doubleQuote, hash;
    };
    // An open quote is reported together with the tag that holds it, and the ">" in the third case
    // takes the tag back to 0.
    const Case cases[] = {
        {"<cfset a = 'x", 1, 1, 0, 0},
        {"<cfset a = \"x", 1, 0, 1, 0},
        {"<cfset a = 1>", 0, 0, 0, 0},
        {"<cfoutput>#a", 0, 0, 0, 0},  // the scan opens no cfoutput of its own
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        MemoryDocument document(c.text);
        const ScanState scan = Scan(document, 0, document.Length(), 0);
        EXPECT_EQ(scan.inExpressionTag, c.expressionTag);
        EXPECT_EQ(scan.inSingleQuote, c.singleQuote);
        EXPECT_EQ(scan.inDoubleQuote, c.doubleQuote);
        EXPECT_EQ(scan.inHashExpression, c.hash);
    }
}

TEST_F(ScanOnly, TakesTheDepthsFromTheLineBefore) {
    MemoryDocument document("<cfoutput>\n#a");
    Style(document);
    const ScanState scan = Scan(document, 11, 2, 0);
    EXPECT_EQ(scan.inHashExpression, 1);
}

// The plain-text count stops at the first byte of a kind asked for, and at
// the count, wherever they fall among the bytes tested together.
TEST(PlainBytes, StopAtTheFirstStopOrTheCount) {
    struct Case {
        unsigned char stops;
        char stop;  // a byte of a kind among the stops
        char plain;  // a byte of no kind among them
    };
    const Case cases[] = {
        {startsAlways | endsLine, '<', 'a'},
        {startsAlways | endsLine, '\n', ' '},
        {startsAlways | startsAttribute | endsLine, ' ', 'a'},
        {startsAlways | startsWord | endsLine, 'a', ' '},
        {startsAlways | endsLine | highByte, '\x82', 'a'},
    };
    // The expected result is the position of the first stop. With count 9 and at 3, stops lie at 3
    // and 9 and the answer is 3; with at equal to count nothing in the run stops it and the answer
    // is the count. Count 0 is the empty run.
    for (const Case &c : cases) {
        for (int count = 0; count <= 20; ++count) {
            for (int at = 0; at <= count; ++at) {
                // One byte more than the count, which is a stop too: it lies past the run.
                std::string bytes(static_cast<size_t>(count) + 1, c.plain);
                bytes[static_cast<size_t>(count)] = c.stop;
                if (at < count)
                    bytes[static_cast<size_t>(at)] = c.stop;
                EXPECT_EQ(CountPlainBytes(bytes.data(), count, c.stops), at)
                    << "stop " << static_cast<int>(static_cast<unsigned char>(c.stop)) << ", count " << count;
            }
        }
    }
}

}  // namespace
