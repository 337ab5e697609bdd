// The shipped host configuration: the host refuses the plug-in when it does
// not parse, and the lexer sees only the keyword sets that its styles name
// by keyword class.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LanguageConfig.h"

namespace {

// Loads the light and the dark configuration from the source tree and checks what the host and the
// lexer rely on: which word set lands in which slot, which style asks for it, and which colours it
// is shown in. Shipped and Dark parse their file once and share the result among the tests, which
// only read it. The light file is checked by itself, and the dark one mostly as a counterpart of
// it. The parser tests at the end use short XML texts instead, so they do not depend on the
// shipped data.
constexpr size_t keywordSetLimit = 20480;

const LanguageConfig &Shipped() {
    // Loaded on first use and kept for the whole run. If loading throws, the static stays
    // uninitialised and the next call tries again, so the tests that need the file fail one by
    // one.
    static const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
    return config;
}

// Compares whole words with their case, so "ArrayAppend" is not found as "arrayappend". The set
// number is used as an index without a check.
bool InSet(int set, const std::string &word) {
    const std::vector<std::string> words = SplitWords(Shipped().keywordSets[set]);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Folds the letters A to Z alone and does not depend on the locale: 'A' is 65 and becomes 97, 'a'.
// Other bytes stay as they are.
std::string Lowered(std::string text) {
    for (char &ch : text) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch + 32);
    }
    return text;
}

// The tag names of the committed tag table, when there is one: lines that are
// neither comments ("#") nor attributes (leading tab) name a tag.
std::set<std::string> ReferenceTagNames() {
    // A missing file leaves the set empty, which the caller takes as a sign to use its own short
    // list.
    std::ifstream file(BRINDLEWICK_SOURCE_DIR "/data/reference-tags.tsv");
    std::set<std::string> names;
    for (std::string line; std::getline(file, line);) {
        // The name ends at the first tab, or at the carriage return of a Windows line end. An
        // attribute line starts with a tab, so its name comes out empty and it is skipped.
        const std::string name = Lowered(line.substr(0, line.find_first_of("\t\r")));
        if (!name.empty() && name[0] != '#')
            names.insert(name);
    }
    return names;
}

TEST(LanguageConfig, NamesTheLanguageAndItsExtensions) {
    EXPECT_EQ(Shipped().name, "ColdFusion");
    EXPECT_EQ(Shipped().extensions, "cfm cfc cfml");
}

TEST(LanguageConfig, KeywordClassesMapToHostSetNumbers) {
    // The two "instre" classes take 0 and 1 and the "type" classes follow, so typeN has the number
    // N + 1, up to type7 with 8. An unknown or empty class gives -1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"instre1", 0}, {"instre2", 1}, {"type1", 2}, {"type2", 3}, {"type3", 4},
        {"type4", 5},   {"type5", 6},   {"type6", 7}, {"type7", 8}, {"type8", -1},
        {"instre3", -1}, {"", -1}};
    for (const auto &entry : cases)
        EXPECT_EQ(KeywordSetNumber(entry.first), entry.second) << entry.first;
}

TEST(LanguageConfig, EachSetLandsInItsOwnSlot) {
    // One word typical of its set for each slot, so that two exchanged sets would be noticed.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "div"}, {1, "cfquery"}, {2, "ArrayAppend"}, {5, "typeof"},
        {6, "select"}, {7, "background-color"}};
    for (const auto &entry : cases)
        EXPECT_TRUE(InSet(entry.first, entry.second)) << entry.second;
}

// The editor sends a set only for a style that names its class; without the
// class the lexer would get no tag names, no keywords and no regions.
TEST(LanguageConfig, StylesNameTheKeywordSetsTheyShow) {
    // Style numbers with the class they must name. These are the sets that reach the lexer, so a
    // set missing here would stay empty however many words the file lists for it.
    const std::vector<std::pair<int, std::string>> classes = {
        {1, "instre1"}, {2, "instre2"}, {14, "type1"}, {21, "type5"}, {22, "type4"}, {23, "type6"}};
    for (const StyleEntry &style : Shipped().styles) {
        // Stays empty for a style that is not in the list, so a class added to another style fails
        // too.
        std::string expected;
        for (const auto &entry : classes)
            if (entry.first == style.styleId)
                expected = entry.second;
        EXPECT_EQ(style.keywordClass, expected) << style.styleId;
    }
}

TEST(LanguageConfig, EveryKeywordsElementReachesTheLexer) {
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set) {
        // Splitting into words makes the comparison independent of the blanks between them.
        const std::vector<std::string> element = SplitWords(Shipped().keywordElements[set]);
        EXPECT_EQ(SplitWords(Shipped().keywordSets[set]), element) << set;
        // The set sent is the style's own text, a blank and the element's words. With no text in
        // the style, the blank is all that comes before the words. An empty element is left out,
        // as its set may be empty or a single blank.
        if (!element.empty())
            EXPECT_EQ(Shipped().keywordSets[set], " " + Shipped().keywordElements[set]) << set;
    }
}

TEST(LanguageConfig, UnusedSetsAreEmpty) {
    // These are the slots of type2, type3 and type7.
    for (int set : {3, 4, 8})
        EXPECT_TRUE(Shipped().keywordSets[set].empty()) << set;
}

TEST(LanguageConfig, EveryStyleAppearsOnceWithHexColours) {
    // Compared with the sorted list of styles found, so a missing, an additional and a repeated
    // style all fail.
    const std::vector<int> expected = {0, 1, 2, 6, 7, 9, 10, 12, 13, 14, 15, 16, 21, 22, 23};
    // regex_match has to cover the whole text, so a leading "#" or a short colour is refused.
    const std::regex colour("[0-9A-Fa-f]{6}");
    std::vector<int> seen;
    for (const StyleEntry &style : Shipped().styles) {
        seen.push_back(style.styleId);
        EXPECT_FALSE(style.name.empty()) << style.styleId;
        EXPECT_TRUE(std::regex_match(style.foreground, colour)) << style.styleId;
        EXPECT_TRUE(std::regex_match(style.background, colour)) << style.styleId;
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
}

TEST(LanguageConfig, UnknownAttributesLookDifferentFromKnownOnes) {
    // The pointers refer to elements of the shared configuration, which is not changed during the
    // run, so they stay valid after the loop.
    const StyleEntry *known = nullptr;
    const StyleEntry *unknown = nullptr;
    for (const StyleEntry &style : Shipped().styles) {
        if (style.styleId == 15)
            known = &style;
        if (style.styleId == 16)
            unknown = &style;
    }
    // Both styles have to be found before they are dereferenced below.
    ASSERT_TRUE(known && unknown);
    EXPECT_NE(known->foreground, unknown->foreground);
}

TEST(LanguageConfig, SetsFitThePluginsLimit) {
    // The size must stay strictly below the limit, so a set of exactly 20480 characters fails.
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
        EXPECT_LT(Shipped().keywordSets[set].size(), keywordSetLimit) << set;
}

// The host lower-cases every set, so two spellings of one word are one entry.
TEST(LanguageConfig, NoSetRepeatsAWord) {
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set) {
        std::set<std::string> seen;
        // insert reports false in second when the word is already there. Since the words are
        // lowered first, "Abs" and "abs" count as a repetition.
        for (const std::string &word : SplitWords(Shipped().keywordSets[set]))
            EXPECT_TRUE(seen.insert(Lowered(word)).second) << "set " << set << ": " << word;
    }
}

TEST(LanguageConfig, TagSetsAreLowerCase) {
    // Set 2 is left out because it lists function names in their display spelling, such as
    // "ArrayAppend".
    for (int set : {0, 1, 5, 6, 7})
        EXPECT_EQ(Shipped().keywordSets[set], Lowered(Shipped().keywordSets[set])) << set;
}

TEST(LanguageConfig, HtmlSetHoldsHtmlTagsOnly) {
    // The document type is listed with its "!" but without the angle bracket.
    for (const char *tag : {"div", "table", "td", "script", "style", "a", "br", "!doctype", "xmp"})
        EXPECT_TRUE(InSet(0, tag)) << tag;
    for (const char *tag : {"cfoutput", "cfquery", "cfset"})
        EXPECT_FALSE(InSet(0, tag)) << tag;
}

TEST(LanguageConfig, ColdFusionSetHoldsTheReferenceTags) {
    const std::vector<std::string> words = SplitWords(Shipped().keywordSets[1]);
    const std::set<std::string> tags(words.begin(), words.end());
    const std::set<std::string> reference = ReferenceTagNames();
    // With the tag table at hand the two lists are compared in both directions, so neither a
    // missing nor a surplus tag passes.
    if (!reference.empty()) {
        for (const std::string &tag : reference)
            EXPECT_EQ(tags.count(tag), 1u) << "missing " << tag;
        for (const std::string &tag : tags)
            EXPECT_EQ(reference.count(tag), 1u) << "not in the reference data: " << tag;
        // The complete comparison makes the sample below superfluous.
        return;
    }
    for (const char *tag : {"cfquery", "cfoutput", "cfset", "cfif", "cfelseif", "cfscript",
                            "cfqueryparam", "cfmail", "cf_socialplugin", "cfzipparam"})
        EXPECT_EQ(tags.count(tag), 1u) << tag;
    // Two names from other languages and a misspelling of "cfelseif" must stay out.
    for (const char *tag : {"div", "script", "cfelsif"})
        EXPECT_EQ(tags.count(tag), 0u) << tag;
}

TEST(LanguageConfig, CfScriptSetHoldsKeywordsOperatorsAndFunctions) {
    // The words are looked up with their case, so the functions are spelled here as the file
    // spells them.
    for (const char *word : {"var", "function", "return", "component", "arguments", "eq",
                             "neq", "contains", "mod", "ArrayAppend", "DateFormat", "IIf", "DE",
                             "CreateODBCDateTime", "StructKeyExists", "WriteOutput", "WriteDump",
                             "Throw", "Location"})
        EXPECT_TRUE(InSet(2, word)) << word;
}

TEST(LanguageConfig, QuerySetHoldsSqlKeywords) {
    for (const char *word : {"select", "from", "where", "join", "group", "by", "order", "null"})
        EXPECT_TRUE(InSet(6, word)) << word;
}

// The palette for dark backgrounds, installed in the editor's dark mode: the
// light file's language in other colours, readable on the editor's dark
// default background.
const LanguageConfig &Dark() {
    static const LanguageConfig config = LoadLanguageConfig(BRINDLEWICK_SOURCE_DIR "/data/Brindlewick.dark.xml");
    return config;
}

// The editor's dark mode background (its default dark theme).
const char darkBackground[] = "3F3F3F";

// Relative luminance from 0 for black to 1 for white. Each pair of hex digits is scaled to 0 to 1,
// brought from its gamma-encoded form to a linear one and weighted, and the three weights add up
// to 1. The colour must have six hex digits, since stoi throws on text that has none.
double Luminance(const std::string &colour) {
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const double value = std::stoi(colour.substr(2 * i, 2), nullptr, 16) / 255.0;
        // Dark values lie on a straight line and the others on a power curve. 0A is 10/255, about
        // 0.0392, and still falls on the line, while 0B with about 0.0431 is on the curve.
        channels[i] = value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

double Contrast(const std::string &one, const std::string &other) {
    // The lighter colour goes on top, so the order of the arguments does not matter. The ratio
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for white on black.
    const double a = Luminance(one), b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast rule's relative luminance (colours as the XML writes them,
// red first): bright red and bright blue weigh very differently, so swapped
// channels or weights would pass colours that do not read.
TEST(DarkPalette, LuminanceWeighsEachChannelAsTheContrastRuleDoes) {
    const struct {
        const char *colour;
        double luminance;
    } cases[] = {
        {"000000", 0.0}, {"FFFFFF", 1.0}, {"FF0000", 0.2126}, {"00FF00", 0.7152}, {"0000FF", 0.0722},
        {"808080", 0.2158605}, {"0A0000", 0.2126 * (10 / 255.0) / 12.92},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(Luminance(c.colour), c.luminance, 1e-6) << c.colour;
    // Against black the ratio is (0.2126 + 0.05) / 0.05 = 5.252 for red and (0.0722 + 0.05) / 0.05
    // = 2.444 for blue.
    EXPECT_NEAR(Contrast("FF0000", "000000"), 5.252, 1e-3);
    EXPECT_NEAR(Contrast("0000FF", "000000"), 2.444, 1e-3);
}

TEST(DarkPalette, HoldsTheSameLanguageStylesAndSets) {
    EXPECT_EQ(Dark().name, Shipped().name);
    EXPECT_EQ(Dark().extensions, Shipped().extensions);
    // The sets as sent and the elements as written are both compared, so the same words listed in
    // another order already count as a difference.
    EXPECT_EQ(Dark().keywordSets, Shipped().keywordSets);
    EXPECT_EQ(Dark().keywordElements, Shipped().keywordElements);
    // The styles are paired by index below, which needs equal counts, and it also makes both files
    // list them in the same order.
    ASSERT_EQ(Dark().styles.size(), Shipped().styles.size());
    for (size_t i = 0; i < Dark().styles.size(); ++i) {
        const StyleEntry &dark = Dark().styles[i], &light = Shipped().styles[i];
        EXPECT_EQ(dark.styleId, light.styleId);
        EXPECT_EQ(dark.name, light.name);
        EXPECT_EQ(dark.fontStyle, light.fontStyle) << dark.name;
        EXPECT_EQ(dark.keywordClass, light.keywordClass) << dark.name;
        EXPECT_NE(dark.foreground, light.foreground) << dark.name << " keeps its light colour";
    }
}

// A style without a background of its own lies on the editor's: its colours
// are the foreground only, and the background written beside it, for editors
// that know no such choice (to which a style without one is white), is the
// dark mode's. Only the # expressions carry a background of their own.
TEST(DarkPalette, OnlyExpressionsCarryABackgroundOfTheirOwn) {
    const std::regex colour("[0-9A-Fa-f]{6}");
    for (const StyleEntry &style : Dark().styles) {
        EXPECT_TRUE(std::regex_match(style.foreground, colour)) << style.name;
        // Stops the test on a malformed colour, because Luminance below cuts it into pairs of
        // digits.
        ASSERT_TRUE(std::regex_match(style.background, colour)) << style.name;
        // Style 13 is the one for # expressions. It must have the colorStyle 3, for both colours,
        // and a background that differs from the editor's.
        if (style.styleId == 13) {
            EXPECT_EQ(style.colorStyle, 3) << style.name;
            EXPECT_NE(style.background, darkBackground) << style.name;
            // Below 0.18 a white foreground has a contrast of more than 1.05 / 0.23, about 4.57,
            // so the 4.5 asked for in the next test remains within reach.
            EXPECT_LT(Luminance(style.background), 0.18) << style.name << " is not dark";
        } else {
            EXPECT_EQ(style.colorStyle, 1) << style.name << " is not foreground only";
            EXPECT_EQ(style.background, darkBackground) << style.name;
        }
    }
    for (const StyleEntry &style : Shipped().styles)
        EXPECT_EQ(style.colorStyle, 3) << style.name << ": the light palette paints its own backgrounds";
}

TEST(DarkPalette, EveryForegroundReadsOnItsBackground) {
    for (const StyleEntry &style : Dark().styles) {
        // A style with foreground only is drawn on the editor's background, so that is the colour
        // to measure against, whatever the file writes beside it.
        const std::string behind = style.colorStyle == 1 ? darkBackground : style.background;
        // 4.5 is the minimum that the WCAG contrast rule sets for normal text. The background
        // 3F3F3F has a luminance of about 0.05, so a foreground on it needs about 0.40.
        EXPECT_GE(Contrast(style.foreground, behind), 4.5) << style.name << ": " << style.foreground << " on " << behind;
    }
}

TEST(DarkPalette, UnknownAttributesLookDifferentFromKnownOnes) {
    std::string known, unknown;
    for (const StyleEntry &style : Dark().styles) {
        if (style.styleId == 15)
            known = style.foreground;
        if (style.styleId == 16)
            unknown = style.foreground;
    }
    // Makes sure that style 15 was found at all, since the strings start out empty.
    EXPECT_FALSE(known.empty());
    EXPECT_NE(known, unknown);
}

TEST(LanguageConfigParser, DecodesEntitiesAndSkipsForeignClasses) {
    // The text mixes the forms the parser must accept: entities in attributes and in content,
    // single and double quotes, and elements that close themselves. The class "other" has no slot,
    // so its words are dropped without an error.
    const LanguageConfig config = ParseLanguageConfig(
        "<NotepadPlus><Languages><Language name=\"A&amp;B\" ext='x y'>"
        "<Keywords name=\"instre2\">a&lt;b c&gt;d &quot;e&apos;</Keywords>"
        "<Keywords name=\"type7\" />"
        "<Keywords name=\"other\">ignored</Keywords>"
        "</Language></Languages><LexerStyles><LexerType name=\"A\">"
        "<WordsStyle name=\"ONE\" styleID=\"13\" fgColor=\"00FF00\" bgColor=\"FFFFFF\" "
        "fontStyle=\"2\" /></LexerType></LexerStyles></NotepadPlus>");
    EXPECT_EQ(config.name, "A&B");
    EXPECT_EQ(config.extensions, "x y");
    EXPECT_EQ(config.keywordElements[1], "a<b c>d \"e'");
    // An element closed in its own tag counts as present and empty.
    EXPECT_EQ(config.keywordElements[8], "");
    // No style names a class, so the editor would send nothing.
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
        EXPECT_EQ(config.keywordSets[set], "") << set;
    // The count is checked first because the lines below read the first style.
    ASSERT_EQ(config.styles.size(), 1u);
    EXPECT_EQ(config.styles[0].styleId, 13);
    EXPECT_EQ(config.styles[0].name, "ONE");
    EXPECT_EQ(config.styles[0].foreground, "00FF00");
    EXPECT_EQ(config.styles[0].fontStyle, 2);
}

TEST(LanguageConfigParser, DerivesTheSetsAsTheEditorSendsThem) {
    const LanguageConfig config = ParseLanguageConfig(
        "<NotepadPlus><Languages><Language name=\"A\" ext=\"a\">"
        "<Keywords name=\"instre1\">div p</Keywords>"
        "<Keywords name=\"instre2\">cfif</Keywords>"
        "<Keywords name=\"type1\">var</Keywords>"
        "<Keywords name=\"type5\">select</Keywords>"
        "</Language></Languages><LexerStyles><LexerType name=\"A\">"
        "<WordsStyle name=\"T\" styleID=\"1\" keywordClass=\"instre1\" />"
        "<WordsStyle name=\"C\" styleID=\"2\" keywordClass=\"instre2\">cfmine cf&amp;x</WordsStyle>"
        "<WordsStyle name=\"S\" styleID=\"14\" />"
        "<WordsStyle name=\"E\" styleID=\"7\" keywordClass=\"type7\" />"
        "<WordsStyle name=\"X\" styleID=\"8\" keywordClass=\"nonsense\">lost</WordsStyle>"
        "</LexerType></LexerStyles></NotepadPlus>");
    // Slot 0 has no style text and so starts with the blank, and slot 1 has the style's words
    // before the element's. "var" and "select" are missing because no style names their class,
    // style 14 being without one. Slot 8 is a single blank: its class is named, but there are no
    // words on either side. The text under the unknown class "nonsense" reaches no slot.
    const std::array<std::string, LanguageConfig::keywordSetCount> expected = {
        " div p", "cfmine cf&x cfif", "", "", "", "", "", "", " "};
    EXPECT_EQ(config.keywordSets, expected);
    // The style's own text is kept with its entities decoded, and the styles keep the order of the
    // file.
    EXPECT_EQ(config.styles[1].text, "cfmine cf&x");
    EXPECT_EQ(config.styles[1].keywordClass, "instre2");
    EXPECT_EQ(config.styles[2].keywordClass, "");
}

// The keyword file holds one set a line, so a line break inside a set must
// not start the next one.
TEST(LanguageConfigParser, WritesOneLinePerSetWithLineBreaksAsBlanks) {
    const LanguageConfig config = ParseLanguageConfig(
        "<NotepadPlus><Languages><Language name=\"A\" ext=\"a\">"
        "<Keywords name=\"instre2\">cfif\r\ncfset\ncfloop</Keywords>"
        "<Keywords name=\"type5\">select\rfrom</Keywords>"
        "</Language></Languages><LexerStyles><LexerType name=\"A\">"
        "<WordsStyle name=\"C\" styleID=\"2\" keywordClass=\"instre2\">cfmine</WordsStyle>"
        "<WordsStyle name=\"Q\" styleID=\"21\" keywordClass=\"type5\" />"
        "</LexerType></LexerStyles></NotepadPlus>");
    std::ostringstream out;
    WriteKeywordSets(config, out);
    EXPECT_EQ(out.str(), "\ncfmine cfif  cfset cfloop\n\n\n\n\n select from\n\n\n");
}

TEST(LanguageConfigParser, RejectsTextWithoutALanguage) {
    // Text that parses but holds no language and a file that does not exist end in the same
    // exception type, so a caller need not tell them apart.
    EXPECT_THROW(ParseLanguageConfig("<NotepadPlus><Languages></Languages></NotepadPlus>"),
                 std::runtime_error);
    EXPECT_THROW(LoadLanguageConfig(BRINDLEWICK_SOURCE_DIR "/data/no-such-file.xml"),
                 std::runtime_error);
}

}  // namespace
