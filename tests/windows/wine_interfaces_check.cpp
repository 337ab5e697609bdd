// Loads Brindlewick.dll both ways the editors do: through the external-lexer
// exports (the factory's lexer, as Scintilla 2.x to 4.x take it) and through
// CreateLexer (as Scintilla 5 editors do), and styles the same pages through
// documents of the first layout and of Scintilla 4's (Version 2, pointer-sized
// positions, StartStyling without a mask). Every way must give the same
// styles, fold levels and line states.
//
// Usage:
//   wine_interfaces_check.exe [DLL-DIRECTORY]
//       runs the checks; exits 0 when every one holds.
//   wine_interfaces_check.exe --dump WAY DLL KEYWORDS-FILE DOCUMENT-FILE
//       styles the document once (WAY: factory-old, factory-new, create) and
//       prints what the real host programs print for it: one style character
//       per byte, one output line per document line, "#FOLD", then
//       "n LEVEL STATE" per line.
//   wine_interfaces_check.exe --keyword-sets CONFIG.xml OUTPUT
//       writes the keyword sets the editor sends for the configuration, one
//       set a line, as the real host programs read them.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

#include "platform/ILexer.h"
#include "tests/support/LanguageConfig.h"
#include "tests/windows/WineTestDocument.h"
#include "tests/windows/WineCheck.h"

namespace {

typedef LexerFactoryFunction(__stdcall *GetLexerFactoryFn)(unsigned int index);
typedef ILexer5 *(__stdcall *CreateLexerFn)(const char *name);

struct Exports {
    GetLexerFactoryFn getLexerFactory = nullptr;
    CreateLexerFn createLexer = nullptr;
};

bool LoadExports(HMODULE dll, Exports &exports) {
    exports.getLexerFactory = reinterpret_cast<GetLexerFactoryFn>(GetProcAddress(dll, "GetLexerFactory"));
    exports.createLexer = reinterpret_cast<CreateLexerFn>(GetProcAddress(dll, "CreateLexer"));
    return exports.getLexerFactory && exports.createLexer;
}

enum class Way { FactoryOld, FactoryNew, Create };
const char *const wayNames[] = {"factory-old", "factory-new", "create"};

// What one styling request leaves in the document.
struct Result {
    std::string text;
    std::vector<unsigned char> styles;
    std::vector<int> levels;
    std::vector<int> lineStates;
    int errorStatus = 0;
    bool outsideAccess = false;
    bool made = false;
};

ILexer5 *MakeLexer(const Exports &exports, Way way) {
    if (way == Way::Create)
        return exports.createLexer("ColdFusion");
    LexerFactoryFunction factory = exports.getLexerFactory(0);
    return factory ? static_cast<ILexer5 *>(factory()) : nullptr;
}

// As the editing component does: the property "fold", the keyword sets, then
// one Lex and one Fold over the whole document.
Result Style(const Exports &exports, Way way, const std::vector<std::string> &keywordSets, const std::string &text) {
    Result result;
    ILexer5 *lexer = MakeLexer(exports, way);
    if (!lexer)
        return result;
    result.made = true;
    lexer->PropertySet("fold", "1");
    for (size_t n = 0; n < keywordSets.size(); ++n)
        lexer->WordListSet(static_cast<int>(n), keywordSets[n].c_str());

    WineTestDocument old(text);
    WineTestDocument4 newer(text);
    WineTestDocument &store = way == Way::FactoryOld ? old : newer.store;
    IDocument *handed = way == Way::FactoryOld ? static_cast<IDocument *>(&old) : newer.Handed();
    lexer->Lex(0, store.Length(), 0, handed);
    lexer->Fold(0, store.Length(), 0, handed);
    lexer->Release();

    result.text = store.text;
    result.styles = store.styles;
    result.levels = store.levels;
    result.lineStates = store.lineStates;
    result.errorStatus = store.errorStatus;
    result.outsideAccess = store.outsideAccess;
    return result;
}

// The real host programs' output format, so that the results can be compared.
std::string Dump(const Result &result) {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuv";
    std::string out;
    const std::string &text = result.text;
    for (size_t i = 0; i < text.size(); ++i) {
        out += digits[result.styles[i] & 31];
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            out += '\n';
    }
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    out += "#FOLD\n";
    for (size_t n = 0; n < result.levels.size(); ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "%ld %lx %lx\n", static_cast<long>(n),
                      static_cast<unsigned long>(static_cast<unsigned int>(result.levels[n])),
                      static_cast<unsigned long>(static_cast<unsigned int>(result.lineStates[n])));
        out += line;
    }
    return out;
}

// Keyword sets 0 to 8 as the host hands them over; small, so the pages below
// reach every kind of style.
const std::vector<std::string> fixtureSets = {
    "p div html body title script style table td", "cfset cfif cfelse cfoutput cfquery cfscript cfloop",
    "var if else function return", "", "", "var function return if document", "select from where and order by",
    "body color margin", ""};

const char *const pages[] = {
    "<html>\n<body>\n<cfoutput>\n<div class=\"x\">#now()# and ##</div>\n</cfoutput>\n"
    "<!--- a\n  <!--- nested ---> comment --->\n<cfquery name=\"q\">\nSELECT a FROM t WHERE b = #c#\n</cfquery>\n"
    "</body>\n</html>\n",
    "<cfscript>\r\nfunction f(a) {\r\n  var b = 'x'; // note\r\n  /* block\r\n  */ return b;\r\n}\r\n</cfscript>\r\n"
    "<script>\rvar d = document;\r</script>\r<style>\nbody { color: red; margin: 0 }\n</style>\n",
    "<cfif a>\n<p>unclosed \"string\n<cfset x = 'y'>",
    "",
};

bool Same(const Result &a, const Result &b) {
    return a.styles == b.styles && a.levels == b.levels && a.lineStates == b.lineStates;
}

void CheckWaysAgree(const Exports &exports) {
    for (size_t p = 0; p < sizeof pages / sizeof pages[0]; ++p) {
        const std::string label = "[page " + std::to_string(p) + "] ";
        const Result old = Style(exports, Way::FactoryOld, fixtureSets, pages[p]);
        Check(old.made && old.errorStatus == 0 && !old.outsideAccess, label + "the first interface styles the page");
        for (Way way : {Way::FactoryNew, Way::Create}) {
            const std::string how = label + wayNames[static_cast<int>(way)] + ": ";
            const Result other = Style(exports, way, fixtureSets, pages[p]);
            Check(other.made, how + "a lexer is made");
            Check(other.errorStatus == 0 && !other.outsideAccess, how + "no error, nothing outside the document");
            Check(Same(other, old), how + "same styles, levels and line states as the first interface");
        }
    }
}

void CheckSlots(const Exports &exports) {
    ILexer5 *old = MakeLexer(exports, Way::FactoryOld);
    ILexer5 *created = MakeLexer(exports, Way::Create);
    Check(old && created, "both ways make a lexer");
    if (!old || !created)
        return;
    Check(old->Version() == lvOriginal, "the factory's lexer answers Version 0");
    Check(created->Version() == lvRelease5, "CreateLexer's lexer answers Version 3");
    for (ILexer5 *lexer : {old, created}) {
        const std::string label = lexer == old ? "[factory] " : "[create] ";
        Check(lexer->LineEndTypesSupported() == 0, label + "LineEndTypesSupported 0");
        Check(lexer->AllocateSubStyles(1, 2) == -1 && lexer->SubStylesStart(1) == -1 &&
                  lexer->SubStylesLength(1) == 0 && lexer->StyleFromSubStyle(5) == 5 &&
                  lexer->PrimaryStyleFromStyle(5) == 5 && lexer->DistanceToSecondaryStyles() == 0 &&
                  std::strcmp(lexer->GetSubStyleBases(), "") == 0,
              label + "no sub-styles");
        Check(lexer->NamedStyles() == 24 && std::strcmp(lexer->NameOfStyle(2), "CF TAG") == 0 &&
                  std::strcmp(lexer->NameOfStyle(3), "") == 0 && std::strcmp(lexer->DescriptionOfStyle(13), "") != 0,
              label + "named styles");
        Check(std::strcmp(lexer->GetName(), "ColdFusion") == 0, label + "GetName is ColdFusion");
        lexer->PropertySet("lexer.test", "yes");
        Check(std::strcmp(lexer->PropertyGet("lexer.test"), "yes") == 0, label + "PropertyGet answers PropertySet's value");
        Check(lexer->PropertySet("lexer.test", "yes") == -1, label + "PropertySet of the same value answers -1");
    }
    old->Release();
    created->Release();
}

void CheckBadNames(const Exports &exports) {
    const std::string longName(10000, 'c');
    const std::string longAfterName = "ColdFusion" + std::string(9990, 'x');
    const struct {
        const char *label;
        const char *name;
    } names[] = {{"null", nullptr}, {"empty", ""}, {"other lexer", "hypertext"},
                 {"10,000 characters", longName.c_str()}, {"10,000 after the name", longAfterName.c_str()}};
    for (const auto &bad : names)
        Check(exports.createLexer(bad.name) == nullptr, std::string("CreateLexer(") + bad.label + ") is null");
    ILexer5 *lexer = exports.createLexer("COLDFUSION");
    Check(lexer != nullptr, "CreateLexer(\"COLDFUSION\") makes a lexer");
    if (lexer)
        lexer->Release();
}

// Ranges reaching past the document, and on 64-bit past 2 and 4 GB: each
// request returns, and nothing outside the page is touched.
void CheckRanges(const Exports &exports) {
    ILexer5 *lexer = MakeLexer(exports, Way::Create);
    if (!lexer)
        return;
    struct Range {
        const char *label;
        Sci_PositionU start;
        Sci_Position length;
    };
    std::vector<Range> ranges = {{"(0x7FFFFFF0, 0x20)", 0x7FFFFFF0u, 0x20},
                                 {"(10, INT_MAX)", 10, INT_MAX},
                                 {"(0x7FFFFFFF, 1)", 0x7FFFFFFFu, 1},
                                 {"(0, INT_MAX)", 0, INT_MAX}};
    if (sizeof(Sci_Position) > 4) {
        const Sci_Position twoGigabytes = static_cast<Sci_Position>(INT64_C(1) << 31);
        ranges.push_back({"(0, 2 GB + 1)", 0, twoGigabytes + 1});
        ranges.push_back({"(0, 4 GB + 5)", 0, 2 * twoGigabytes + 5});
        ranges.push_back({"(4 GB, 10)", static_cast<Sci_PositionU>(2 * twoGigabytes), 10});
    }
    for (const Range &range : ranges) {
        WineTestDocument4 document(pages[0]);
        lexer->Lex(range.start, range.length, 0, document.Handed());
        Check(document.store.errorStatus == 0 && !document.store.outsideAccess,
              std::string("Lex") + range.label + " returns and stays inside the document");
    }
    // A host newer than any seen: its document is read with the newest layout.
    for (int version : {3, 100, -1}) {
        WineTestDocument4 document(pages[0], version);
        lexer->Lex(0, document.Length(), 0, document.Handed());
        Check(document.store.errorStatus == 0 && !document.store.outsideAccess && document.startStylingCalls > 0,
              "a document answering Version " + std::to_string(version) + " is read as the newest layout");
    }
    lexer->Release();
}

bool ReadFile(const std::string &path, std::string &data) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t n;
    data.clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.append(buffer, n);
    std::fclose(file);
    return true;
}

// One line per keyword set, as the real host programs read their keyword file.
std::vector<std::string> KeywordLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

int DumpMain(int argc, char **argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 6) {
        std::fprintf(stderr, "usage: wine_interfaces_check.exe --dump WAY DLL KEYWORDS-FILE DOCUMENT-FILE\n");
        return 2;
    }
    int way = -1;
    for (int w = 0; w < 3; ++w) {
        if (std::strcmp(argv[2], wayNames[w]) == 0)
            way = w;
    }
    std::string keywords, text;
    if (way < 0 || !ReadFile(argv[4], keywords) || !ReadFile(argv[5], text)) {
        std::fprintf(stderr, "wine_interfaces_check: unknown way or unreadable file\n");
        return 1;
    }
    HMODULE dll = LoadLibraryA(argv[3]);
    Exports exports;
    if (!dll || !LoadExports(dll, exports)) {
        std::fprintf(stderr, "wine_interfaces_check: cannot load %s\n", argv[3]);
        return 3;
    }
    const Result result = Style(exports, static_cast<Way>(way), KeywordLines(keywords), text);
    if (!result.made || result.errorStatus != 0 || result.outsideAccess) {
        std::fprintf(stderr, "wine_interfaces_check: styling failed\n");
        return 1;
    }
    const std::string out = Dump(result);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The same derivation as every other reader of the configuration, so that
// the real hosts are handed what the editor would hand them.
int KeywordSetsMain(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: wine_interfaces_check.exe --keyword-sets CONFIG.xml OUTPUT\n");
        return 2;
    }
    try {
        WriteKeywordSetsFile(argv[2], argv[3]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "wine_interfaces_check: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--dump") == 0)
        return DumpMain(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--keyword-sets") == 0)
        return KeywordSetsMain(argc, argv);

    HMODULE dll = LoadBrindlewick(argc > 1 ? argv[1] : ".");
    if (!dll)
        return 1;
    std::printf("%d-bit\n", static_cast<int>(sizeof(void *) * 8));
    Exports exports;
    Check(LoadExports(dll, exports), "GetLexerFactory and CreateLexer are exported");
    if (exports.getLexerFactory && exports.createLexer) {
        CheckSlots(exports);
        CheckBadNames(exports);
        CheckWaysAgree(exports);
        CheckRanges(exports);
    }
    return FreeAndReport(dll);
}
