// Components written in script syntax are styled as cfscript from their
// first character; pages that only look like them are styled as pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/LexStyle.h"
#include "lexer/LineState.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/StyleLetters.h"

namespace {

// Styles whole documents with the detection of script components on or off, and checks styles,
// fold levels and the cfscript region bit, 17, in the line states. A run from the first line
// decides between component and page and stores the bit; runs from later lines take it from the
// line before. The edit tests imitate an editor that restyles from the changed line, and compare
// the result with a run over the whole text. The last test does the same check for a scan that
// writes nothing.
class ScriptComponentStyling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseFixtureKeywords();
    }

    // Calls ScanMarkup directly so that the test chooses the setting. The run always covers the
    // whole document from offset 0, and the accessor is flushed before the letters are read.
    std::string StyleWith(MemoryDocument &document, bool scriptComponents) {
        LexAccessor accessor(&document);
        ScanState scan;
        ScanMarkup(scan, 0, document.Length(), 0, accessor, true, scriptComponents);
        accessor.Flush();
        return StyleLetters(document.Styles());
    }
    std::string StyleWith(const std::string &text, bool scriptComponents) {
        MemoryDocument document(text);
        return StyleWith(document, scriptComponents);
    }
};

const int base = SC_FOLDLEVELBASE;
const int header = SC_FOLDLEVELHEADERFLAG;

TEST_F(ScriptComponentStyling, ComponentIsCfScriptThroughout) {
    // Tags inside strings must stay string: "<h2>" gives only d, and '<h1>#x#</h1>' is 14 s, since
    // no cfoutput is open to make "#x#" an expression. Keywords appear from the function line on,
    // which shows that the region holds beyond the declaration.
    MemoryDocument document(
        "/**\n"
        " * Headings.\n"
        " */\n"
        "import models.Heading;\n"
        "component extends=\"base\" {\n"
        "  function render(level) {\n"
        "    var html = \"<h2>\" & title & \"</h2>\";\n"
        "    if (level eq 1) { return '<h1>#x#</h1>'; } // one\n"
        "    return html;\n"
        "  }\n"
        "}\n");
    EXPECT_EQ(StyleWith(document, true),
              "bbbb"
              "bbbbbbbbbbbbb"
              "bbb."
              "......................."
              "..................dddddd..."
              "..kkkkkkkk................."
              "....kkk........dddddd...........ddddddd.."
              "....kk........kk......kkkkkk.ssssssssssssss....mmmmmm."
              "....kkkkkk......."
              "...."
              "..");
    // The doc comment folds by itself and is back at base for the import line. The "if" line opens
    // and closes a brace, so it stays at base + 2 without a header flag. Braces close on the line
    // after them: the function's "}" is still at base + 2 and the component's at base + 1.
    const std::vector<int> levels = {base | header, base + 1, base + 1, base,     base | header, (base + 1) | header,
                                     base + 2,      base + 2, base + 2, base + 2, base + 1,      base};
    EXPECT_EQ(document.levels, levels);
    for (int line = 0; line + 1 < document.LineCount(); ++line)
        EXPECT_EQ(LineState::Bit(document.lineStates[line], 17), 1) << "cfscript region on line " << line;
}

TEST_F(ScriptComponentStyling, DeclarationsOfEveryKind) {
    struct Case {
        const char *text;
        const char *styles;
    };
    // The declaration line itself has no keywords in these lists, so the proof that the region is
    // open is a k on a body line, such as "var" or "function". Case plays no part: "Abstract
    // COMPONENT" opens it, and "VAR" is then a keyword.
    const Case cases[] = {
        {"abstract component {\nvar a;\n}", "....................."
                                            "kkk...."
                                            "."},
        {"final component {\nvar a;\n}", ".................."
                                         "kkk...."
                                         "."},
        {"interface {\nfunction f();\n}", "............"
                                          "kkkkkkkk......"
                                          "."},
        {"Abstract COMPONENT Output=\"false\"\n{ VAR a = 'x'; }", "..........................ddddddd."
                                                                  "..kkk.....sss..."},
        {"// util\nimport a.b\ncomponent{var a;}", "mmmmmmm."
                                                   "..........."
                                                   "..........kkk...."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StyleWith(c.text, true), c.styles);
    }
}

// Whatever the setting, a page is styled as a page: its markup, and
// cfscript only inside a cfscript block; a component only as one with the
// setting on.
TEST_F(ScriptComponentStyling, PagesAreStyledAsBefore) {
    struct Case {
        const char *page;
        const char *styles;
    };
    // Each page comes close to a declaration but has something that rules it out: a "<" or ";"
    // before the brace, or other text, a tag or a ColdFusion comment ahead of the word. With no
    // region open, "var" stays plain outside cfscript blocks.
    const Case cases[] = {
        {"component list\n<p>Parts: <b>var</b> {x}</p>\n<cfscript>var a = 1;</cfscript>\n",
         "..............."
         "hhh.......hhh...hhhh....hhhh."
         "cccccccccckkk.......ccccccccccc."},
        {"<cfcomponent>\n<cfscript>\nfunction f() { var a = '<b>'; }\n</cfscript>\n</cfcomponent>\n",
         ".............."
         "cccccccccc."
         "kkkkkkkk.......kkk.....sssss...."
         "ccccccccccc."
         "..............."},
        {"<!--- component --->\ncomponent {\nvar a = 1;\n}\n",
         "CCCCCCCCCCCCCCCCCCCC."
         "............"
         "..........."
         ".."},
        {"<cfset x = 1>\ncomponent {\nvar a = 1;\n}\n",
         "cccccc......c."
         "............"
         "..........."
         ".."},
        {"component; {\nvar a = 1;\n}\n", "............." "..........." ".."},
        {"the component {\nvar\n}\n", "................" "...." ".."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(StyleWith(c.page, true), c.styles);
        EXPECT_EQ(StyleWith(c.page, false), c.styles);
    }
    // The counterpart to the pages: a real component does change with the setting. Switched off,
    // all 25 bytes (12, 11 and 2 by line) are plain, "var" included.
    const char *const component = "component {\nvar a = 1;\n}\n";
    EXPECT_EQ(StyleWith(component, true), "............" "kkk........" "..");
    EXPECT_EQ(StyleWith(component, false), std::string(25, '.'));
}

// Only a run from the first line looks at the document's head; later runs
// resume from the stored region bit, as in any cfscript block.
TEST_F(ScriptComponentStyling, LaterRunsResumeFromTheStoredRegion) {
    MemoryDocument document("component {\nvar a;\n}\n");
    StyleWith(document, true);
    document.lineStates[0] = 0;
    StyleFromLine(document, 1);
    EXPECT_EQ(StyleLetters(document.Styles()).substr(12, 3), "...") << "the region bit is gone";
}

// The editor keeps what the lines before an edit hold and restyles from the
// edited line: the result must be that of styling the edited text whole.
class ScriptComponentEdits : public ScriptComponentStyling {
protected:
    // Both texts must be the same up to the start of the given line, and the old one must have
    // that line too, since its level is copied. Styles, levels and line states are all compared,
    // so a stale region bit on an earlier line fails the test even where the letters agree.
    void ExpectRestyledAsWhole(const std::string &before, const std::string &after, int line) {
        MemoryDocument old(before);
        Style(old);
        MemoryDocument edited(after);
        const int start = edited.LineStart(line);
        ASSERT_EQ(before.substr(0, start), after.substr(0, start)) << "the edit is on the line";
        edited.StartStyling(0, StyleMask);
        edited.SetStyles(start, reinterpret_cast<const char *>(old.Styles().data()));
        // Levels are kept up to and including the edited line, because a line's level is the depth
        // at its start and so was settled by the lines before it. Its line state describes its
        // end, which the edit may change, so states are kept only for the lines before.
        for (int kept = 0; kept <= line; ++kept) {
            edited.levels[kept] = old.levels[kept];
            if (kept < line)
                edited.lineStates[kept] = old.lineStates[kept];
        }
        StyleFromLine(edited, line);

        // A fresh document styled in one run gives the result to measure against.
        MemoryDocument whole(after);
        Style(whole);
        EXPECT_EQ(StyleLetters(edited.Styles()), StyleLetters(whole.Styles()));
        EXPECT_EQ(edited.levels, whole.levels);
        EXPECT_EQ(edited.lineStates, whole.lineStates);
    }
};

TEST_F(ScriptComponentEdits, BraceTypedOrRemovedOnALaterLineOfTheDeclaration) {
    const std::string page = "component\n  extends=\"a\"\n\nfunction f() { var a; }\n";
    const std::string component = "component\n  extends=\"a\"\n{\nfunction f() { var a; }\n}\n";
    ExpectRestyledAsWhole(page, component, 2);
    ExpectRestyledAsWhole(component, page, 2);
    ExpectRestyledAsWhole("// one\n// two\ncomponent {\nvar a;\n}\n", "// one\n<p>\ncomponent {\nvar a;\n}\n", 1);
}

TEST_F(ScriptComponentEdits, EditsInsideTheComponentAndOnPagesStayWhereTheyAre) {
    ExpectRestyledAsWhole("component {\nvar a;\n}\n", "component {\nvar a = 'x';\n}\n", 1);
    ExpectRestyledAsWhole("<p>\n<cfscript>\nvar\n</cfscript>\n", "<p>\n<cfscript>\nvar a\n</cfscript>\n", 2);

    // A run past what decides the answer leaves the lines before it alone.
    MemoryDocument component("/* c */ component {\nvar a;\n}");
    component.lineStates[0] = LineState::WithBit(0, 17, 1);
    StyleFromLine(component, 1);
    EXPECT_EQ(StyleLetters(component.Styles()), "...................." "kkk...." ".");
    MemoryDocument page("<p>x</p>\nvar\n");
    StyleFromLine(page, 1);
    EXPECT_EQ(StyleLetters(page.Styles()), "........" ".....");
}

// The assistant scans the caret's line from its start: on the first line of a
// component the region is open too, so a quote opens a string there.
TEST_F(ScriptComponentStyling, ScanOfTheFirstLineSeesTheRegion) {
    MemoryDocument document("component { x = '<div>");
    Style(document);
    // The quote opens a string, which hides the "<div>" from the tag record.
    ScanState scan = Scan(document, 0, document.Length(), 0);
    EXPECT_EQ(scan.inSingleQuote, 1);
    EXPECT_EQ(scan.openingTag, 0) << "no tag inside the string";

    LexAccessor accessor(&document);
    // The first false asks for a scan without styling, the second turns the detection off. Read as
    // a page, the same text has no string, and "<div>" counts as an opening tag.
    ScanMarkup(scan, 0, document.Length(), 0, accessor, false, false);
    EXPECT_EQ(scan.inSingleQuote, 0);
    EXPECT_EQ(scan.openingTag, 1);
}

}  // namespace
