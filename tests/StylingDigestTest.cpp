// The styling engine's whole output on the benchmark texts, held against
// digests recorded from the engine as it was before any change for speed:
// styles, fold levels and line states of whole-document styling, with and
// without the shipped reference database, and the markup context that a
// scan-only run leaves at the end of every line. A change meant only to make
// the walk faster must leave every digest as it is. Small random documents,
// styled and scanned over random ranges, cover the edges the corpus has few
// of: ranges that end anywhere, lone CR, NUL, lead bytes.
//
// When a change of behaviour is intended, run this test and take the new
// digests from its failure messages. A failure also says where the results
// first differ from those of the last run that gave the expected digests
// (tests/support/ResultRecord.h): check that it is the change meant.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/CfmlCorpus.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/ResultRecord.h"

namespace {

class Digest {
public:
    void Add(const void *data, size_t size) {
        const unsigned char *bytes = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    void Add(int value) { Add(&value, sizeof value); }
    void Add(const char *text) { Add(text, std::string(text).size() + 1); }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016" PRIx64, hash);
        return text;
    }

private:
    uint64_t hash = 14695981039346656037ull;
};

// The meaningful fields only: the bytes after a name's terminator are free.
void AddScan(Digest &digest, const ScanState &scan) {
    digest.Add(scan.inExpressionTag);
    for (int flag : {scan.inSingleQuote, scan.inDoubleQuote, scan.inAttributeQuote, scan.inHashExpression,
                     scan.closingTag, scan.openingTag})
        digest.Add(flag);
    digest.Add(scan.cfTagName);
    digest.Add(scan.htmlTagName);
    digest.Add(scan.openTagNames);
    digest.Add(scan.openTagCount);
    for (int i = 0; i < scan.openTagCount && i < ScanState::openTagPlaces; ++i)
        digest.Add(scan.openTagOffsets[i]);
}

struct Output {
    std::string styled;   // styles, fold levels and line states
    std::string scanned;  // the scan-only context at the end of every line
};

// The benchmark corpus in a double-byte code page: its search form's words
// become two-byte characters.
std::string WithDoubleByteWords(std::string text) {
    const std::string word = "Search";
    const std::string doubleByte = "\x8C\x9F\x8D\xF5\x82\xA0";
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + doubleByte.size()))
        text.replace(at, word.size(), doubleByte);
    return text;
}

// Small documents of random pieces of markup, in code pages 0 and 932.
class Pieces {
public:
    explicit Pieces(uint32_t seed) : state(seed) {}
    uint32_t Next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
    std::string Document() {
        static const char *const pieces[] = {
            "<cfquery>", "</cfquery>", "<cfscript>", "</cfscript>", "<script>", "</script>", "<style>",
            "</style>", "<!---", "--->", "<!--", "-->", "#", "##", "'", "''", "\"", "\"\"", "<cfset ", "<cfif ",
            "<cfelseif ", ">", "<cfoutput>", "</cfoutput>", " ", "  ", "\r\n", "\n", "\r", "select", "from", "var",
            "function", "/*", "*/", "//", "{", "}", "<div class=\"a\">", "</div>",
            "<cfinclude template=\"x\" runonce=\"y\">", "abc", "X1", "\x82\xA0", "\x81", "\x82", "<![CDATA[",
            "color", "-", "<", "</", "<cfloop query=\"q\">", "</cfloop>", "<p>", "<br>", "\t", "=",
            "<cfdump var=\"#a#\">", "if", "return", "\xE9", ".class", "#id"};
        const uint32_t count = static_cast<uint32_t>(sizeof pieces / sizeof pieces[0]);
        std::string text;
        const uint32_t length = Next(600);
        while (text.size() < length) {
            const uint32_t piece = Next(count + 2);
            if (piece == count)
                text += static_cast<char>(Next(256));
            else if (piece == count + 1)
                text += '\0';
            else
                text += pieces[piece];
        }
        return text;
    }

private:
    uint32_t state;
};

// Components written in script syntax, each a document of its own (only a
// document's head makes one): comments and imports, a declaration of any
// kind, then properties and functions in any order; some with CR LF line
// ends, and a few heads that make the document a page.
std::vector<std::string> ScriptComponents() {
    static const char *const heads[] = {"", "/**\n * Orders of one customer.\n * @author shop\n */\n",
        "// the service\nimport models.Order;\nimport models.*;\n", "/* one */ /* two */\n",
        "<!--- a page --->\n", "<cfset x = 1>\n"};
    static const char *const declarations[] = {"component {\n",
        "component\n    extends=\"base.Service\"\n    accessors=\"true\" {\n", "abstract component output=\"false\"\n{\n",
        "interface {\n", "final component implements=\"a.B\" {\n", "Component displayName=\"#x#\" {\n"};
    static const char *const members[] = {
        "  property name=\"orders\" type=\"array\";\n",
        "  public string function heading(required string title) {\n"
        "    var html = \"<h2>\" & arguments.title & \"</h2>\"; // markup in a string\n"
        "    if (len(title) gt 40) {\n"
        "      for (var i = 1; i <= 3; i++) {\n"
        "        html &= '<b>' & i & '</b>';\n"
        "      }\n"
        "    }\n"
        "    return html;\n"
        "  }\n",
        "  /* totals\n     by month */\n"
        "  function totals(query source) {\n"
        "    var result = queryExecute(\"SELECT id, total FROM orders WHERE id = :id\", {id: 1});\n"
        "    return result.recordCount ? \"#result.total# in all\" : 'none';\n"
        "  }\n",
        "  private void function log(message) output=\"false\" {\n"
        "    try { writeLog(text = message); } catch (any e) { rethrow; }\n"
        "    var f = function(a) { return a * 2; };\n"
        "  }\n",
        "  function render() {\n"
        "    savecontent variable=\"out\" { writeOutput(\"<p>##1</p>\"); }\n"
        "    return out; }\n",
        "  // a note with { and } in it\n",
        "  remote any function call() returnformat=\"json\" { return {a: [1, 2], 'b': \"}\"}; }\n"};
    Pieces pick(20261225u);
    std::vector<std::string> documents;
    for (int n = 0; n < 200; ++n) {
        std::string text = heads[pick.Next(sizeof heads / sizeof heads[0])];
        text += declarations[pick.Next(sizeof declarations / sizeof declarations[0])];
        const uint32_t count = 1 + pick.Next(8);
        for (uint32_t i = 0; i < count; ++i)
            text += members[pick.Next(sizeof members / sizeof members[0])];
        text += "}\n";
        if (pick.Next(4) == 0) {
            std::string crlf;
            for (const char c : text)
                crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            text = crlf;
        }
        documents.push_back(text);
    }
    return documents;
}

class StylingDigest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
            SetKeywords(set, config.keywordSets[set]);
    }

    void UseShippedDatabase() {
        context->database = OpenReferenceDatabase(BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3");
        ASSERT_NE(context->database, nullptr);
    }

    Output Run(const std::string &label, const std::string &text, int codePage = 0) {
        MemoryDocument document(text, codePage);
        if (codePage)
            document.SetLeadBytes(0x81, 0x9F);
        Style(document);
        Digest styled;
        styled.Add(document.Styles().data(), document.Styles().size());
        for (int line = 0; line < document.LineCount(); ++line) {
            styled.Add(document.levels[line]);
            styled.Add(document.lineStates[line]);
        }
        record.Begin(label + ", styled whole", text);
        record.AddStyled(document);
        Digest scanned;
        record.Begin(label + ", each line scanned", text);
        for (int line = 0; line + 1 < document.LineCount(); ++line) {
            const int start = document.LineStart(line);
            const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
            const ScanState scan = Scan(document, start, document.LineStart(line + 1) - start, initStyle);
            AddScan(scanned, scan);
            record.AddScan(line, scan);
        }
        return {styled.Hex(), scanned.Hex()};
    }

    // Each pair is a digest and the one expected. All as expected: the
    // record is kept for later runs. Any other: where the results changed.
    void ExpectDigests(const std::vector<std::pair<std::string, std::string>> &digests) {
        bool same = true;
        std::string expected;
        for (const auto &digest : digests) {
            EXPECT_EQ(digest.first, digest.second);
            same = same && digest.first == digest.second;
            expected += (expected.empty() ? "" : " ") + digest.second;
        }
        const std::string path = ResultRecordPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (same)
            record.Write(path, expected);
        else
            ADD_FAILURE() << record.CompareWith(path);
    }

    ResultRecord record;
};

TEST_F(StylingDigest, Corpus) {
    const Output output = Run("the corpus", MakeCfmlCorpus(1 << 20));
    ExpectDigests({{output.styled, "e84443ec2cfcada6"}, {output.scanned, "4c5843a2db017dc9"}});
}

TEST_F(StylingDigest, CorpusWithTheDatabase) {
    UseShippedDatabase();
    const Output output = Run("the corpus with the database", MakeCfmlCorpus(1 << 20));
    ExpectDigests({{output.styled, "c86e195d0c4c7bd9"}});
}

TEST_F(StylingDigest, TagDenseCorpus) {
    const Output output = Run("the tag-dense corpus", MakeTagDenseCorpus(1 << 19));
    ExpectDigests({{output.styled, "e84903465a680ae5"}, {output.scanned, "581efe4e149eaa6f"}});
}

TEST_F(StylingDigest, TagDenseCorpusWithTheDatabase) {
    UseShippedDatabase();
    const Output output = Run("the tag-dense corpus with the database", MakeTagDenseCorpus(1 << 19));
    ExpectDigests({{output.styled, "0506048005dbc7a5"}});
}

// Whole documents, restyled from a line, ranges that start anywhere (with
// any initial style, up to one past the end) and scans of such ranges.
TEST_F(StylingDigest, RandomDocumentsAndRanges) {
    Digest digest;
    for (uint32_t round = 0; round < 3000; ++round) {
        Pieces random(round * 2654435761u + 7);
        const std::string text = random.Document();
        MemoryDocument document(text, random.Next(3) == 0 ? 932 : 0);
        document.SetLeadBytes(0x81, 0x9F);
        const auto add = [&] {
            record.AddStyled(document);
            digest.Add(document.Styles().data(), document.Styles().size());
            for (int line = 0; line < document.LineCount(); ++line) {
                digest.Add(document.levels[line]);
                digest.Add(document.lineStates[line]);
            }
        };
        const std::string round_ = "document " + std::to_string(round) + " (code page " +
                                   std::to_string(document.CodePage()) + ")";
        Style(document);
        record.Begin(round_ + ", styled whole", text);
        add();
        if (document.LineCount() > 1) {
            const int line = static_cast<int>(random.Next(static_cast<uint32_t>(document.LineCount())));
            StyleFromLine(document, line);
            record.Begin(round_ + ", restyled from line " + std::to_string(line), text);
            add();
        }
        for (int styled = 0; styled < 2; ++styled) {
            const int start = static_cast<int>(random.Next(static_cast<uint32_t>(document.Length() + 1)));
            const int length = static_cast<int>(random.Next(static_cast<uint32_t>(document.Length() - start + 2)));
            const int initStyle = static_cast<int>(random.Next(32));
            LexAccessor accessor(&document);
            ScanState scan;
            ScanMarkup(scan, static_cast<unsigned int>(start), length, initStyle, accessor, true);
            accessor.Flush();
            record.Begin(round_ + ", then styled from " + std::to_string(start) + " for " + std::to_string(length) +
                             " with initial style " + std::to_string(initStyle),
                         text);
            add();
        }
        for (int scanned = 0; scanned < 2; ++scanned) {
            const int start = static_cast<int>(random.Next(static_cast<uint32_t>(document.Length() + 1)));
            const int length = static_cast<int>(random.Next(static_cast<uint32_t>(document.Length() - start + 2)));
            const int initStyle = static_cast<int>(random.Next(32));
            const ScanState scan = Scan(document, start, length, initStyle);
            AddScan(digest, scan);
            record.Begin(round_ + ", scanned from " + std::to_string(start) + " for " + std::to_string(length) +
                             " with initial style " + std::to_string(initStyle),
                         text);
            record.AddScan(document.LineFromPosition(start + length), scan);
        }
    }
    // Taken from the engine with the mends for lead bytes before line ends,
    // ranges ending inside a line, dynamic closing tags and script components,
    // before the changes for speed; those left it as it is.
    ExpectDigests({{digest.Hex(), "8658101ade466aa0"}});
}

// Each component styled whole, restyled from one of its lines, and scanned
// line by line, as the assistant scans.
TEST_F(StylingDigest, ScriptComponents) {
    Digest styled;
    Digest scanned;
    Pieces pick(7);
    const std::vector<std::string> documents = ScriptComponents();
    for (size_t n = 0; n < documents.size(); ++n) {
        const std::string &text = documents[n];
        const std::string label = "component " + std::to_string(n);
        MemoryDocument document(text);
        const auto add = [&] {
            record.AddStyled(document);
            styled.Add(document.Styles().data(), document.Styles().size());
            for (int line = 0; line < document.LineCount(); ++line) {
                styled.Add(document.levels[line]);
                styled.Add(document.lineStates[line]);
            }
        };
        Style(document);
        record.Begin(label + ", styled whole", text);
        add();
        const int line = static_cast<int>(pick.Next(static_cast<uint32_t>(document.LineCount())));
        StyleFromLine(document, line);
        record.Begin(label + ", restyled from line " + std::to_string(line), text);
        add();
        record.Begin(label + ", each line scanned", text);
        for (int scan = 0; scan + 1 < document.LineCount(); ++scan) {
            const int start = document.LineStart(scan);
            const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
            const ScanState state = Scan(document, start, document.LineStart(scan + 1) - start, initStyle);
            AddScan(scanned, state);
            record.AddScan(scan, state);
        }
    }
    ExpectDigests({{styled.Hex(), "d1534d5dfb76e949"}, {scanned.Hex(), "5a598b7c44b09a70"}});
}

// Words of about 100 characters and far more in every place that looks up
// keywords, with sets that hold words as long as the walk collects (99
// characters), so that the part of a long word the walk does look up can
// match. Styled whole, restyled from a line, styled and scanned over ranges
// that end anywhere, in code pages 0 and 932.
TEST_F(StylingDigest, LongWords) {
    const std::string longest(99, 'k');
    std::string hyphenated = "k";
    while (hyphenated.size() < 99)
        hyphenated += "-k";
    SetKeywords(2, LoadLanguageConfig(DefaultLanguageConfigPath()).keywordSets[2] + " " + longest + " kkkk");
    SetKeywords(5, LoadLanguageConfig(DefaultLanguageConfigPath()).keywordSets[5] + " " + longest);
    SetKeywords(6, LoadLanguageConfig(DefaultLanguageConfigPath()).keywordSets[6] + " " + longest);
    SetKeywords(7, LoadLanguageConfig(DefaultLanguageConfigPath()).keywordSets[7] + " " + hyphenated + " k-k");

    static const char *const places[] = {
        "<cfscript>\n", "</cfscript>", "<script>", "</script>", "<style>", "</style>", "<cfquery>", "</cfquery>",
        "<cfset x = ", "<cfif ", ">", "<cfoutput>#", "#", "\"", "'", "<!--- ", " --->", "/* ", " */", "// ",
        " ", "\n", "\r\n", "-", "<cfinclude template=\"", "<", "</", "\x82\xA0", "{", "}"};
    static const int lengths[] = {1, 50, 98, 99, 100, 101, 102, 150, 197, 198, 199, 200, 201, 299, 1000, 5000};
    const uint32_t placeCount = static_cast<uint32_t>(sizeof places / sizeof places[0]);
    const uint32_t lengthCount = static_cast<uint32_t>(sizeof lengths / sizeof lengths[0]);
    Digest digest;
    for (uint32_t round = 0; round < 400; ++round) {
        Pieces random(round * 2246822519u + 3);
        std::string text;
        const uint32_t pieces = 2 + random.Next(12);
        for (uint32_t piece = 0; piece < pieces; ++piece) {
            text += places[random.Next(placeCount)];
            const int length = lengths[random.Next(lengthCount)];
            const uint32_t hyphens = random.Next(3);  // none, every other character, now and then
            const char letter = "kKa_.9"[random.Next(6)];
            for (int i = 0; i < length; ++i)
                text += (hyphens == 1 && i % 2 == 1) || (hyphens == 2 && random.Next(40) == 0) ? '-' : letter;
        }
        MemoryDocument document(text, random.Next(3) == 0 ? 932 : 0);
        document.SetLeadBytes(0x81, 0x9F);
        const auto add = [&] {
            digest.Add(document.Styles().data(), document.Styles().size());
            for (int line = 0; line < document.LineCount(); ++line) {
                digest.Add(document.levels[line]);
                digest.Add(document.lineStates[line]);
            }
        };
        Style(document);
        add();
        if (document.LineCount() > 1) {
            StyleFromLine(document, static_cast<int>(random.Next(static_cast<uint32_t>(document.LineCount()))));
            add();
        }
        for (int range = 0; range < 4; ++range) {
            const int start = static_cast<int>(random.Next(static_cast<uint32_t>(document.Length() + 1)));
            const int length = static_cast<int>(random.Next(static_cast<uint32_t>(document.Length() - start + 2)));
            const int initStyle = static_cast<int>(random.Next(32));
            if (range < 2) {
                LexAccessor accessor(&document);
                ScanState scan;
                ScanMarkup(scan, static_cast<unsigned int>(start), length, initStyle, accessor, true);
                accessor.Flush();
                add();
            } else {
                AddScan(digest, Scan(document, start, length, initStyle));
            }
        }
    }
    // Taken from the engine that looked words of 100 characters up again from each of their characters.
    EXPECT_EQ(digest.Hex(), "c372a90b3fc4a618");
}

TEST_F(StylingDigest, CorpusInADoubleByteCodePage) {
    const Output output = Run("the corpus in code page 932", WithDoubleByteWords(MakeCfmlCorpus(1 << 19)), 932);
    ExpectDigests({{output.styled, "a15c903aa9789adb"}, {output.scanned, "4a0b4342ec14bacc"}});
}

}  // namespace
