// Tags: names from the keyword sets, attributes checked against the reference
// database, expression tags, void tags, the regions opened and closed at ">",
// and the open-tag list that scan-only runs keep for closing-tag proposals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/LexStyle.h"
#include "lexer/OpenTagList.h"
#include "tests/support/EngineHarness.h"

namespace {

class TagHandling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseFixtureKeywords();
    }

    struct StyleCase {
        const char *what;
        const char *text;
        const char *styles;
    };

    // The styles of each text, alone and as the start of a longer document,
    // where the accessor's window holds every name with the bytes after it.
    template <size_t count>
    void ExpectStyles(const StyleCase (&cases)[count]) {
        for (const StyleCase &c : cases) {
            SCOPED_TRACE(c.what);
            const std::string text = c.text;
            const std::string styles = c.styles;
            EXPECT_EQ(Style(text), styles) << text;
            const std::string followed = text + "\n" + std::string(200, 'x') + "\n";
            EXPECT_EQ(Style(followed).substr(0, styles.size()), styles) << text << " followed by more";
        }
    }
};

TEST_F(TagHandling, AttributeListedInTheDatabaseIsKnown) {
    context->database = MakeReferenceDatabase({{"cfinclude", "template"}});
    EXPECT_EQ(Style("<cfinclude template=\"a.cfm\">x"), "ccccccccccAAAAAAAAAcdddddddc.");
    EXPECT_EQ(Style("<CFINCLUDE Template=\"a.cfm\">x"), "ccccccccccAAAAAAAAAcdddddddc.");
    EXPECT_EQ(Style("<cfinclude other=\"a\">"), "ccccccccccuuuuuucdddc");
}

TEST_F(TagHandling, AttributesAreUnknownWithoutADatabase) {
    EXPECT_EQ(Style("<cfinclude template=\"a.cfm\">x"), "ccccccccccuuuuuuuuucdddddddc.");
}

// An attribute's style runs from its space to its "=", the tag's from there
// to the value's quote, however the value follows.
TEST_F(TagHandling, AttributeValues) {
    const StyleCase cases[] = {
        {"two values", "<cfinclude template=\"a\" file=\"b\">x", "ccccccccccuuuuuuuuucddduuuuucdddc."},
        {"an empty value is a doubled quote", "<cfinclude template=\"\" file=\"b\">x",
         "ccccccccccuuuuuuuuucccuuuuucdddc."},
        {"a space before the '='", "<cfinclude template =\"a\">x", "ccccccccccuuuuuuuuuucdddc."},
        {"no '=' before the value", "<cfinclude template \"a\">x", "ccccccccccuuuuuuuuuudddc."},
        {"an expression in the value", "<cfinclude template=\"#a#.cfm\">x", "ccccccccccuuuuuuuuucdeeedddddc."},
        {"a doubled quote inside the value", "<cfinclude template=\"a\"\"b\">x", "ccccccccccuuuuuuuuucddddddc."},
        {"a value the document cuts", "<cfinclude template=\"", "ccccccccccuuuuuuuuucd"},
        {"a tag with a value inside a value", "<cfinclude template=\"<cfinclude file=\"b\">\">x",
         "ccccccccccuuuuuuuuucdccccccccccuuuuucccdddc."},
        {"keywords inside a value in cfquery", "<cfquery><cfqueryparam value=\"select\"></cfquery>",
         "ccccccccccccccccccccccuuuuuucdqqqqqqdccccccccccc"},
        {"a value's quote straight before the '>' that opens a region", "<cfquery name=\"q\">select</cfquery>",
         "ccccccccuuuuucdddcqqqqqqcccccccccc"},
        {"a value's quote straight before the document's last '>'", "<cfinclude template=\"a\">",
         "ccccccccccuuuuuuuuucdddc"},
    };
    ExpectStyles(cases);
}

TEST_F(TagHandling, Styles) {
    struct Case {
        const char *what;
        const char *text;
        const char *styles;
    };
    const Case cases[] = {
        {"every space in an opening ColdFusion tag is an attribute", "<cfdump  var>", "cccccccuuuuuc"},
        {"closing ColdFusion tag has no attributes", "</cfoutput >", "cccccccccccc"},
        {"HTML attributes and values keep the tag style", "<div class=\"a\">x", "hhhhhhhhhhhhhhh."},
        {"unlisted tag name is text", "<custom a=\"b\">", ".............."},
        {"name with ':' and '_' is one name", "<cf_my:tag>", "..........."},
        {"document type declaration", "<!DOCTYPE html>", "hhhhhhhhhhhhhhh"},
        {"bytes above 127 belong to a name", "<D\xC3\xA9V>", "hhhhhh"},
        {"expression tag", "<cfset a = 1>x", "cccccc......c."},
        {"HTML names are not tags inside cfquery", "<cfquery><b>select</b></cfquery>",
         "ccccccccc...qqqqqq....cccccccccc"},
        {"ColdFusion tags are, inside cfquery", "<cfquery>x<cfqueryparam value=\"1\"></cfquery>",
         "ccccccccc.cccccccccccccuuuuuucdddccccccccccc"},
        {"'<' in a general string starts no tag", "<cfset a = \"<b>\">", "cccccc.....dddddc"},
        {"'<' in a single-quoted string starts no tag", "<cfset a = '<b>'>", "cccccc.....sssssc"},
        {"'<' in an attribute value starts a tag", "<cfinclude template=\"<b>\">",
         "ccccccccccuuuuuuuuucdhhh.."},
        {"'<' in an expression starts no tag", "<cfoutput>#a<b#</cfoutput>", "cccccccccceeeeeccccccccccc"},
        {"regions open after the '>'", "<cfscript>var</cfscript>var", "cccccccccckkkccccccccccc..."},
        {"a '>' in text ends nothing", "a > b", "....."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Style(c.text), c.styles) << c.text;
    }
}

// A closing tag's name is walked once, as an opening tag's is: the closing
// "#" of a dynamic name (</#name#>) opens no expression that would run on to
// the next "#" of the page.
TEST_F(TagHandling, DynamicClosingTagNames) {
    struct Case {
        const char *what;
        const char *text;
        const char *styles;
    };
    const Case cases[] = {
        {"inside cfoutput", "<cfoutput>\n</#x.y#>\n</cfoutput>\nplain text\n",
         "cccccccccc."
         "........."
         "ccccccccccc."
         "..........."},
        {"outside cfoutput", "a</#name#>b #c#", "..............."},
        {"an expression after it on the same line", "<cfoutput></#t#>#x#</cfoutput>",
         "cccccccccc......eeeccccccccccc"},
        {"opening and closing dynamic tags", "<cfoutput><#t#>y</#t#>#z#</cfoutput>",
         "cccccccccc............eeeccccccccccc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Style(c.text), c.styles) << c.text;
    }
}

// Ordinary closing tags: styles, folds and regions as they always were.
TEST_F(TagHandling, OrdinaryClosingTagsAreUnchanged) {
    struct Case {
        const char *text;
        const char *styles;
    };
    const Case cases[] = {
        {"<div>x</div>y", "hhhhh.hhhhhh."},
        {"<cfif a>b</cfif>c", "ccccc..c.ccccccc."},
        {"<cfscript>var</cfscript>var", "cccccccccckkkccccccccccc..."},
        {"<cfquery>select</cfquery>from", "cccccccccqqqqqqcccccccccc...."},
        {"<script>var</script>var", "hhhhhhhhjjjhhhhhhhhh..."},
        {"<style>color</style>color", "hhhhhhhyyyyyhhhhhhhh....."},
        {"<cfoutput>#a#</cfoutput>#b#", "cccccccccceeeccccccccccc..."},
        {"<p>a</p ><td>b</td\n>", "hhh.hhhhhhhhh.hhhhhh"},
        {"</>x</ b>", "........."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Style(c.text), c.styles);
    }
    MemoryDocument document("<div>\n<cfoutput>\n</cfoutput>\n</div>\n");
    Style(document);
    const int base = SC_FOLDLEVELBASE;
    const std::vector<int> expected = {base | SC_FOLDLEVELHEADERFLAG, (base + 1) | SC_FOLDLEVELHEADERFLAG,
                                       base + 2, base + 1, base};
    EXPECT_EQ(document.levels, expected);
    EXPECT_EQ((document.lineStates[2] >> 11) & 0x1F, 0) << "cfoutput closed";
}

// cfreturn takes an expression as cfset does: what follows its name is code,
// with strings, "#" and keywords, never attributes; its closing tag and a
// tag named like it are ordinary tags.
TEST_F(TagHandling, ReturnTakesAnExpression) {
    SetKeywords(1, std::string(fixtureCfTags) + " cfreturn cfreturnx");
    context->database = MakeReferenceDatabase({{"cfreturnx", "a"}});
    struct Case {
        const char *text;
        const char *styles;
    };
    const Case cases[] = {
        {"<cfreturn uCase(x)>x", "ccccccccc.........c."},
        {"<CFRETURN \"a b\" & 'c'>x", "ccccccccc.ddddd...sssc."},
        {"<cfreturn true>", "ccccccccc.kkkkc"},
        {"<cfreturn>x", "cccccccccc."},
        {"</cfreturn a>", "ccccccccccccc"},
        {"<cfreturnx a>", "ccccccccccAAc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Style(c.text), c.styles);
    }
    // Void, like cfset: no fold level moves.
    MemoryDocument document("<cfreturn a>\nx\n");
    Style(document);
    EXPECT_EQ(document.levels[1], SC_FOLDLEVELBASE);
}

// Whether an opening tag raises the fold level: void tags never do. HTML
// names are searched inside the void list as they are, ColdFusion names with
// one space after them.
TEST_F(TagHandling, VoidTagsDoNotFold) {
    SetKeywords(0, "a b i p u li div td table br img");
    SetKeywords(1, "cfset cfelse cfelseif cfif cfquery cfqueryparam cfoutput cfmail cfmailparam cfinclude");
    struct Case {
        const char *tag;
        bool folds;
    };
    const Case cases[] = {
        {"<a>", false},       {"<b>", false},        {"<i>", false},        {"<p>", false},
        {"<u>", false},       {"<li>", false},       {"<br>", false},       {"<img>", false},
        {"<div>", true},      {"<td>", true},        {"<table>", true},     {"<cfset>", false},
        {"<cfelse>", false},  {"<cfelseif>", false}, {"<cfinclude>", false}, {"<cfqueryparam>", false},
        {"<cfmailparam>", false}, {"<cfif>", true},  {"<cfquery>", true},   {"<cfoutput>", true},
        {"<cfmail>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        MemoryDocument document(std::string(c.tag) + "\n");
        Style(document);
        EXPECT_EQ(document.levels[1], SC_FOLDLEVELBASE + (c.folds ? 1 : 0));
    }
}

TEST_F(TagHandling, ClosingTagsLowerTheFoldLevel) {
    MemoryDocument document("<div>\n<cfif a>\n</cfif>\n</div>\n");
    Style(document);
    const int base = SC_FOLDLEVELBASE;
    const std::vector<int> expected = {base | SC_FOLDLEVELHEADERFLAG, (base + 1) | SC_FOLDLEVELHEADERFLAG,
                                       base + 2, base + 1, base};
    EXPECT_EQ(document.levels, expected);
}

// A tag continued from an earlier line has no recorded name, so its ">"
// moves no fold level.
TEST_F(TagHandling, ContinuedTagCountsAsVoid) {
    MemoryDocument document("<div\nclass=\"a\">\n");
    Style(document);
    EXPECT_EQ(document.levels[2], SC_FOLDLEVELBASE + 1);
    StyleFromLine(document, 1);
    EXPECT_EQ(document.levels[2], SC_FOLDLEVELBASE);
}

// A set with a "^" entry matches every word, the empty one too; a "<" with
// no name after it is still no tag.
TEST_F(TagHandling, EmptyNameIsNoTagName) {
    SetKeywords(0, "^");
    SetKeywords(1, "^");
    EXPECT_EQ(Style("a < b </ c"), "..........");
    EXPECT_EQ(Style("<x>"), "ccc") << "the ColdFusion set is asked first";
}

// What an HTML tag holds between its name and its ">": in markup its quotes
// make no strings and its "#" no expression outside cfoutput, so a ">" in a
// quoted value ends it; a "<", a comment's end, a line end or an open region
// change that. Short tags, and tags ending in a ColdFusion comment's wake.
TEST_F(TagHandling, WhatLiesInsideAnHtmlTag) {
    const StyleCase cases[] = {
        {"quoted values", "<div class=\"a b\" id='c'>x</div>", "hhhhhhhhhhhhhhhhhhhhhhhh.hhhhhh"},
        {"a '>' inside quotes ends the tag", "<div title=\"a>b\">x", "hhhhhhhhhhhhhh...."},
        {"'#' outside cfoutput is text", "<td title=\"#a#\">x</td>", "hhhhhhhhhhhhhhhh.hhhhh"},
        {"'#' inside cfoutput opens an expression", "<cfoutput><td title=\"#a#\">x</td></cfoutput>",
         "cccccccccchhhhhhhhhhheeehh.hhhhhccccccccccc"},
        {"a '<' inside a tag starts another", "<td a=\"1\" <cfset b = 2>x", "hhhhhhhhhhcccccc......c."},
        {"a lone '-' is text", "<td data-a=\"b-c\">x</td>", "hhhhhhhhhhhhhhhhh.hhhhh"},
        {"a comment end inside a tag", "<td a=\"-->\">x</td>", "hhhhhhhhhh...hhhhh"},
        {"a line end inside a tag", "<td\na=\"1\">x</td>\n<div\r\nb='2'>y</div>",
         "hhhhhhhhhh.hhhhh.hhhhhhhhhhhh.hhhhhh"},
        {"a tag ending the document", "<td a=\"1\">", "hhhhhhhhhh"},
        {"a tag the document cuts", "<td a=\"1\"", "hhhhhhhhh"},
        {"quotes inside a script block", "<script><b a=\">\">var</b></script>", "hhhhhhhhhhhhhdddhjjjhhhhhhhhhhhhh"},
        {"braces inside cfscript", "<cfscript><b a=\"{\">var</b></cfscript>", "cccccccccchhhhhdddhkkkhhhhccccccccccc"},
        {"after a ColdFusion comment", "<!--- c ---><td a=\"1\">x</td><b>y</b>",
         "CCCCCCCCCCCChhhhhhhhhh.hhhhhhhh.hhhh"},
        {"names straight before their '>'", "<td></td><cfif></cfif><b >x", "hhhhhhhhhccccccccccccchhhh."},
    };
    ExpectStyles(cases);
}

// Names up to the longest that is read, straight before their ">", as
// opening and closing tags, alone and with more text after them; a longer
// name is no tag.
TEST_F(TagHandling, LongNamesStraightBeforeTheirEnd) {
    for (int length = 96; length <= 101; ++length) {
        const std::string name(static_cast<size_t>(length), 'n');
        SetKeywords(0, name);
        for (const std::string &tag : {"<" + name + ">", "</" + name + ">"}) {
            SCOPED_TRACE(tag);
            // At most 99 bytes are read after the "<", the "/" of a closing tag among them.
            const bool read = tag.size() - 2 <= 99;
            const std::string styles = std::string(tag.size(), read ? 'h' : '.') + ".";
            EXPECT_EQ(Style(tag + "x"), styles);
            EXPECT_EQ(Style(tag + "x\n" + std::string(200, 'x')).substr(0, styles.size()), styles) << "followed by more";
        }
    }
}

// The same tags' folds: an opening tag that encloses raises the level at
// its ">", wherever that lies; a comment's end inside a tag lowers it.
TEST_F(TagHandling, FoldsOfHtmlTagsWithAttributes) {
    const int base = SC_FOLDLEVELBASE;
    const int header = SC_FOLDLEVELHEADERFLAG;
    struct Case {
        const char *text;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"<div a=\"1\" <div b=\"2\">\nx\n</div>\n", {base | header, base + 1, base + 1, base}},
        {"<div\na=\"1\">\nx\n</div>\n", {base, base | header, base + 1, base + 1, base}},
        {"<!--- c ---><div a=\"1\">\nx\n</div>\n", {base | header, base + 1, base + 1, base}},
        {"<div a=\"-->\">\nx\n</div>\n", {base, base - 1, base - 1, base - 2}},
        {"<cfoutput><div a=\"#b#\">\nx\n</div></cfoutput>\n", {base | header, base + 2, base + 2, base}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        MemoryDocument document(c.text);
        Style(document);
        EXPECT_EQ(document.levels, c.levels);
    }
}

// A line that ends inside an HTML tag is finished like any other: its
// state carries the cfoutput depth on.
TEST_F(TagHandling, LinesEndingInsideHtmlTagsAreFinished) {
    for (const char *text : {"<cfoutput>\n<div\na=\"1\">x</div>\n", "<cfoutput>\r\n<div a=\"1\"\r\nb>x</div>\r\n",
                             "<cfoutput>\r<div a=\"1\"\rb>x</div>\r"}) {
        SCOPED_TRACE(text);
        MemoryDocument document(text);
        Style(document);
        EXPECT_EQ((document.lineStates[1] >> 11) & 0x1F, 1) << "cfoutput depth";
        EXPECT_EQ((document.lineStates[2] >> 11) & 0x1F, 1) << "cfoutput depth";
    }
}

// In a double-byte code page a name's characters span two bytes each; the
// cursor still ends on the name's last character, so nothing after the name
// is skipped: not the line end, not the next tag.
TEST_F(TagHandling, DoubleByteNamesAreSteppedOverWhole) {
    MemoryDocument document("a <\x93\xfa\x96\x7b\n<div>\n<cfoutput \x93\xfa>#x#</cfoutput>\n", 932);
    document.SetLeadBytes(0x81, 0x9F);
    const std::string styles = Style(document);
    EXPECT_EQ(styles.substr(8, 5), "hhhhh") << styles;
    EXPECT_EQ(styles.substr(14, 9), "ccccccccc") << styles;
    EXPECT_EQ(styles.substr(23, 3), "uuu") << "the space and the two-byte attribute name";
    EXPECT_EQ(styles.substr(26, 4), "ceee") << "cfoutput is open after its '>'";
    EXPECT_EQ(document.levels[1], SC_FOLDLEVELBASE | SC_FOLDLEVELHEADERFLAG) << "the div folds";
    EXPECT_EQ(document.levels[2], SC_FOLDLEVELBASE + 1);
}

// The last line of a document without a final line break gets its line
// state too, however the walk reaches the document's end.
TEST_F(TagHandling, LastLineWithoutALineBreakIsFinished) {
    for (const char *text : {"x\n<div>", "x\n<div><![CDATA", "x\n<div>-->"}) {
        SCOPED_TRACE(text);
        SetKeywords(1, "cfoutput");
        MemoryDocument document(std::string("<cfoutput>\n") + text);
        Style(document);
        EXPECT_EQ((document.lineStates[2] >> 11) & 0x1F, 1) << "cfoutput depth";
    }
}

class OpenTags : public TagHandling {
protected:
    // Styles the document as the editor last left it, then scans the given line.
    ScanState ScanStyledLine(const std::string &text) {
        MemoryDocument document(text);
        Style(document);
        return Scan(document, 0, document.Length(), 0);
    }
};

TEST_F(OpenTags, ScanOfAStyledLine) {
    struct Case {
        const char *text;
        int count;
        const char *last;  // null: nothing to propose
    };
    const Case cases[] = {
        {"<cfloop><div></div>", 1, "cfloop "},
        {"</div>", -1, nullptr},
        {"</cfloop>", 0, nullptr},
        {"<div><span><b></span>", 1, "div"},
        {"<cfif a><cfset b = 1><cfoutput>", 2, "cfoutput "},
        {"<cfoutput></cfoutput></cfoutput><div>", 1, "div"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ScanState scan = ScanStyledLine(c.text);
        EXPECT_EQ(scan.openTagCount, c.count);
        if (c.last)
            EXPECT_STREQ(LastOpenTag(scan), c.last);
        else
            EXPECT_EQ(LastOpenTag(scan), nullptr);
    }
}

// The assistant's scan walks a dynamic closing tag as styling does.
TEST_F(OpenTags, ScanOfADynamicClosingTagOpensNoExpression) {
    MemoryDocument document("<cfoutput>\n</#x.y#>\n");
    Style(document);
    const ScanState scan = Scan(document, 11, 8, 0);
    EXPECT_EQ(scan.inHashExpression, 0);
    EXPECT_EQ(scan.closingTag, 1);
}

// The kind of tag is what the document holds at the ">": a ">" no styling
// run has seen yet ends no tag.
TEST_F(OpenTags, UnstyledTagIsNotPushed) {
    MemoryDocument document("<div>");
    EXPECT_EQ(Scan(document, 0, document.Length(), 0).openTagCount, 0);
}

TEST_F(OpenTags, MoreTagsThanPlacesKeepTheBalance) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "<div>";
    ScanState scan = ScanStyledLine(text);
    EXPECT_EQ(scan.openTagCount, 30);
    EXPECT_EQ(LastOpenTag(scan), nullptr);

    for (int i = 0; i < 6; ++i)
        text += "</div>";
    scan = ScanStyledLine(text);
    EXPECT_EQ(scan.openTagCount, 24);
    EXPECT_STREQ(LastOpenTag(scan), "div");
}

TEST_F(OpenTags, PushesAfterMoreClosesThanOpens) {
    const ScanState scan = ScanStyledLine("</div></div><span><div>");
    EXPECT_EQ(scan.openTagCount, 0);
    EXPECT_EQ(LastOpenTag(scan), nullptr);
    const ScanState later = ScanStyledLine("</div></div><span><div><td>");
    EXPECT_EQ(later.openTagCount, 1);
    EXPECT_STREQ(LastOpenTag(later), "td");
}

TEST_F(OpenTags, NamesThatDoNotFitAreNotProposed) {
    const std::string longName(90, 'x');
    SetKeywords(0, "div " + longName);
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += "<" + longName + ">";
    text += "<" + longName + "><div>";  // the sixth long name has no room left
    ScanState scan = ScanStyledLine(text);
    EXPECT_EQ(scan.openTagCount, 7);
    EXPECT_STREQ(LastOpenTag(scan), "div");

    scan = ScanStyledLine(text + "</div>");
    EXPECT_EQ(scan.openTagCount, 6);
    EXPECT_EQ(LastOpenTag(scan), nullptr);

    scan = ScanStyledLine(text + "</div></" + longName + ">");
    EXPECT_EQ(scan.openTagCount, 5);
    EXPECT_EQ(LastOpenTag(scan), longName);
}

}  // namespace
