// Which documents count as components written in script syntax: the words
// and comments that may come before the declaration, and the limits on how
// far the detection reads.
#include <gtest/gtest.h>

#include <string>

#include "lexer/ScriptComponent.h"
#include "platform/LexAccessor.h"
#include "tests/support/MemoryDocument.h"

namespace {

// Puts each text into a document and asks whether its head declares a component. The first two
// tables give heads that count and heads that do not; the next tests pin the two reading limits to
// the exact byte by padding with spaces or line ends. The last one uses ReadScriptComponentHead,
// which also reports the furthest offset looked at. A restyling run needs that offset to know
// whether an edit can have changed the answer.
bool Detect(const std::string &text) {
    MemoryDocument document(text);
    LexAccessor accessor(&document);
    return IsScriptComponent(accessor);
}

struct Case {
    const char *what;
    const char *text;
    bool component;
};

TEST(ScriptComponent, Declarations) {
    // White space, comments and imports may come first in any number, then at most one modifier
    // and the word itself. An import ends at ";" or at its line end, so the declaration may follow
    // on the same line only after a ";". Between the word and the brace, attributes and line ends
    // are passed over.
    const Case cases[] = {
        {"plain", "component {\n}\n", true},
        {"brace right after the word", "component{}", true},
        {"attributes over lines", "component\n  extends=\"base\"\n  output=\"false\"\n{\n}", true},
        {"white space first", " \t\r\n\r\ncomponent {}", true},
        {"doc comment and line comments", "/**\n * Orders.\n * @author x\n */\n// more\ncomponent {}", true},
        {"imports ended by ';' or the line end", "import models.*;\nimport util.Strings\ncomponent {}", true},
        {"import and declaration on one line", "import a.b; component {}", true},
        {"abstract", "abstract component {}", true},
        {"final", "final component {}", true},
        {"interface", "interface {}", true},
        {"abstract interface", "abstract interface {}", true},
        {"case does not matter", "ImPort a;\nABSTRACT\tComponent\n{}", true},
        {"upper-case interface", "INTERFACE displayname=\"x\" {}", true},
        {"CRLF line ends", "// a\r\nimport b\r\ncomponent\r\n{\r\n}", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Detect(c.text), c.component) << c.text;
    }
}

TEST(ScriptComponent, Pages) {
    // Words must match whole: "components" and "importer" are other words. After the declaration
    // word the search for "{" gives up at the first "<", ">" or ";", which is what tells prose
    // such as "component list" followed by a tag from a declaration. A comment may stand before
    // the modifier but not after it.
    const Case cases[] = {
        {"empty document", "", false},
        {"only a comment", "// component {", false},
        {"text that begins with the word", "component list\n<p>Parts {a}</p>", false},
        {"ColdFusion tag component", "<cfcomponent>\n<cffunction name=\"f\">", false},
        {"ColdFusion comment first", "<!--- component --->\ncomponent {}", false},
        {"HTML first", "<html>component {}", false},
        {"other text first", "the component {}", false},
        {"word run on", "components {}", false},
        {"modifier run on", "abstractcomponent {}", false},
        {"two modifiers", "abstract final component {}", false},
        {"import run on", "importer a;\ncomponent {}", false},
        {"no brace", "component extends=\"a\"", false},
        {"statement end before the brace", "component; {}", false},
        {"'>' before the brace", "component a > b {}", false},
        {"'<' before the brace", "component <b> {}", false},
        {"block comment never closed", "/* component {}", false},
        {"comment after the modifier", "abstract /* x */ component {}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Detect(c.text), c.component) << c.text;
    }
}

TEST(ScriptComponent, BraceWithinItsLimitAfterTheWord) {
    const std::string word = "component";
    // With the limit less one in spaces, the brace is the last byte the search may look at; one
    // space more puts it just outside. Line ends count like any other byte, so spreading the
    // declaration over many lines does not extend the limit.
    EXPECT_TRUE(Detect(word + std::string(declarationBraceLimit - 1, ' ') + "{}"));
    EXPECT_FALSE(Detect(word + std::string(declarationBraceLimit, ' ') + "{}"));
    EXPECT_TRUE(Detect(word + std::string(declarationBraceLimit - 1, '\n') + "{}"));
}

// The brace is the last byte read: "component {" puts it ten bytes after
// the word's first character.
TEST(ScriptComponent, ReadsNoFurtherThanItsLimit) {
    const int lastByte = scriptComponentLookLimit - 1;
    // The word starts at lastByte - 10, so the brace falls on lastByte itself. One more space
    // moves it to the limit, which is no longer read.
    EXPECT_TRUE(Detect(std::string(lastByte - 10, ' ') + "component {}"));
    EXPECT_FALSE(Detect(std::string(lastByte - 9, ' ') + "component {}"));
    const std::string longComment = "/*" + std::string(scriptComponentLookLimit, 'x') + "*/ component {}";
    EXPECT_FALSE(Detect(longComment));
}

// An edit after the furthest byte read cannot change the answer.
TEST(ScriptComponent, TellsHowFarItRead) {
    struct Reach {
        const char *text;
        int furthest;
    };
    // Offsets count from 0, and reading stops where the answer is settled. "<p>" is refused at its
    // first byte, and "component list" only at the "<" at offset 15. In the case with attributes
    // the brace is at 24: ten bytes for the first line, fourteen for the second. A text that runs
    // out gives its own length, one past its last byte.
    const Reach cases[] = {
        {"<p>component {}</p>", 0},
        {"\n\n<cfcomponent>", 2},
        {"component {\n}\n", 10},
        {"component\n  extends=\"a\"\n{\n}", 24},
        {"component list\n<p>", 15},
        {"component", 9},  // a "{" added at the end would make it one
        {"", 0},
    };
    for (const Reach &c : cases) {
        SCOPED_TRACE(c.text);
        MemoryDocument document(c.text);
        LexAccessor accessor(&document);
        EXPECT_EQ(ReadScriptComponentHead(accessor).furthestRead, c.furthest);
    }
    // White space alone never settles the answer, so only the limit stops the reading here, at its
    // last permitted byte.
    MemoryDocument spaces(std::string(2 * scriptComponentLookLimit, ' '));
    LexAccessor accessor(&spaces);
    EXPECT_EQ(ReadScriptComponentHead(accessor).furthestRead, scriptComponentLookLimit - 1);
}

}  // namespace
