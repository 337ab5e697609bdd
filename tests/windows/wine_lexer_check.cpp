// Loads Brindlewick.dll the way the editing component's external-lexer loader
// does (LoadLibrary, GetProcAddress by undecorated name, stdcall exports) and
// drives one lexer over documents that this program holds itself.
//
// Usage: wine_lexer_check.exe [DLL-DIRECTORY]; exits 0 when every check holds.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>
#include <vector>

#include "platform/ILexer.h"
#include "tests/support/LanguageConfig.h"
#include "tests/windows/WineTestDocument.h"
#include "tests/windows/WineCheck.h"

namespace {

// The exports as the host declares them: the three that take arguments clean
// up their own stack.
typedef int (*GetLexerCountFn)();
typedef void(__stdcall *GetLexerNameFn)(unsigned int index, char *name, int bufferLength);
typedef void(__stdcall *GetLexerStatusTextFn)(unsigned int index, wchar_t *text, int bufferLength);
typedef LexerFactoryFunction(__stdcall *GetLexerFactoryFn)(unsigned int index);

struct Exports {
    GetLexerCountFn getLexerCount;
    GetLexerNameFn getLexerName;
    GetLexerStatusTextFn getLexerStatusText;
    GetLexerFactoryFn getLexerFactory;
};

template <typename Function>
Function Find(HMODULE dll, const char *name) {
    FARPROC address = GetProcAddress(dll, name);
    Check(address != nullptr, std::string("export ") + name + " found");
    return reinterpret_cast<Function>(address);
}

bool FindExports(HMODULE dll, Exports &exports) {
    exports.getLexerCount = Find<GetLexerCountFn>(dll, "GetLexerCount");
    exports.getLexerName = Find<GetLexerNameFn>(dll, "GetLexerName");
    exports.getLexerStatusText = Find<GetLexerStatusTextFn>(dll, "GetLexerStatusText");
    exports.getLexerFactory = Find<GetLexerFactoryFn>(dll, "GetLexerFactory");
    return exports.getLexerCount && exports.getLexerName && exports.getLexerStatusText &&
           exports.getLexerFactory;
}

void CheckDescription(const Exports &exports) {
    Check(exports.getLexerCount() == 1, "GetLexerCount() == 1");

    char name[16];
    std::memset(name, 'x', sizeof name);
    exports.getLexerName(0, name, 4);
    Check(std::strcmp(name, "Col") == 0 && name[4] == 'x', "GetLexerName(0, buf, 4) gives \"Col\"");

    wchar_t status[32];
    exports.getLexerStatusText(0, status, 32);
    Check(std::wcscmp(status, L"ColdFusion source file") == 0,
          "GetLexerStatusText(0, buf, 32) gives L\"ColdFusion source file\"");

    Check(exports.getLexerFactory(1) == nullptr, "GetLexerFactory(1) is null");
}

// One styling request over a whole document, and the styles some of its
// characters must get.
struct StyleExpectation {
    int position;
    int style;
};

struct LexCase {
    const char *name;
    const char *text;
    std::vector<StyleExpectation> styles;
};

// Style numbers as the host's configuration knows them.
enum : int {
    kDefault = 0,
    kHtmlTag = 1,
    kCfTag = 2,
    kSingleQuoted = 7,
    kCfComment = 12,
    kCfScriptKeyword = 14,
    kQueryKeyword = 21,
};

// A component written in script syntax, which is cfscript from its first line.
const char *const kScriptComponent = "component {\r\n  function f() { return '<p>'; }\r\n}\r\n";
const char *const kScriptComponentsProperty = "lexer.coldfusion.script.components";

const LexCase kLexCases[] = {
    {"ColdFusion tag", "<cfset x = 1>\n", {{0, kCfTag}, {1, kCfTag}}},
    {"HTML, expressions and mixed line ends", "<p>#x#</p>\r\n<cfoutput>\r#now()#\r</cfoutput>\n",
     {{0, kHtmlTag}, {12, kCfTag}}},
    {"unclosed comment and tag at the end", "<!--- open\n<cfif a", {{0, kCfComment}, {12, kCfComment}}},
    {"empty document", "", {}},
    {"script component", kScriptComponent,
     {{0, kCfScriptKeyword}, {15, kCfScriptKeyword}, {30, kCfScriptKeyword}, {38, kSingleQuoted}}},
    {"keywords of the shipped sets", "<cfquery>\nSELECT a\n</cfquery>\n<cfscript>var x;</cfscript>\n",
     {{10, kQueryKeyword}, {40, kCfScriptKeyword}}},
};

void CheckLex(ILexer *lexer, const LexCase &lexCase) {
    const std::string label = std::string("[") + lexCase.name + "] ";
    WineTestDocument document(lexCase.text);

    lexer->Lex(0, document.Length(), 0, &document);
    Check(document.errorStatus == 0, label + "Lex leaves the error status at 0");
    lexer->Fold(0, document.Length(), 0, &document);
    Check(document.errorStatus == 0, label + "Fold leaves the error status at 0");

    Check(!document.outsideAccess, label + "reads and styles stay inside the document");
    Check(document.highestStyle < 32, label + "styles are below 32");
    for (const StyleExpectation &expected : lexCase.styles) {
        const int actual = document.StyleAt(expected.position);
        Check(actual == expected.style, label + "style at " + std::to_string(expected.position) +
                                            " is " + std::to_string(expected.style) + " (got " +
                                            std::to_string(actual) + ")");
    }
}

// The property goes through the stdcall slots; turned off, the component is
// styled as a page, and the first line's brace no longer folds.
void CheckScriptComponentProperty(ILexer *lexer) {
    std::string names = lexer->PropertyNames();
    Check(names == kScriptComponentsProperty, "PropertyNames() lists " + std::string(kScriptComponentsProperty));
    Check(std::strlen(lexer->DescribeProperty(kScriptComponentsProperty)) > 0, "DescribeProperty describes it");
    Check(lexer->PropertySet(kScriptComponentsProperty, "1") == -1, "PropertySet(\"1\") changes nothing");

    WineTestDocument on(kScriptComponent);
    lexer->Lex(0, on.Length(), 0, &on);
    Check(on.GetLevel(0) == (SC_FOLDLEVELBASE | SC_FOLDLEVELHEADERFLAG), "[script component] the brace folds");

    Check(lexer->PropertySet(kScriptComponentsProperty, "0") == 0, "PropertySet(\"0\") answers 0");
    WineTestDocument off(kScriptComponent);
    lexer->Lex(0, off.Length(), 0, &off);
    Check(off.errorStatus == 0 && off.StyleAt(15) == kDefault && off.GetLevel(0) == SC_FOLDLEVELBASE,
          "[script component, property 0] styled as a page");
    Check(lexer->PropertySet(kScriptComponentsProperty, "1") == 0, "PropertySet(\"1\") answers 0 again");
}

// Takes all the free address space of this 32-bit process (reserved, never
// committed, so it costs no memory) and gives it back on destruction: while
// it is held, any allocation that needs fresh address space fails.
class AddressSpaceHeld {
public:
    AddressSpaceHeld() {
        // The list itself must not grow once the space is gone.
        blocks.reserve(maxBlocks);
        for (SIZE_T chunk = SIZE_T(1) << 30; chunk >= (SIZE_T(1) << 16); chunk /= 2) {
            while (blocks.size() < maxBlocks) {
                void *block = VirtualAlloc(nullptr, chunk, MEM_RESERVE, PAGE_NOACCESS);
                if (!block)
                    break;
                blocks.push_back(block);
            }
        }
    }
    ~AddressSpaceHeld() {
        for (void *block : blocks)
            VirtualFree(block, 0, MEM_RELEASE);
    }

private:
    static constexpr size_t maxBlocks = 16384;
    std::vector<void *> blocks;
};

// Memory running out inside the lexer: the exception must stay inside the
// library, the call answers "no change", and nothing was stored.
void CheckPropertySetWithoutMemory(ILexer *lexer) {
    // Large enough that the library's copy needs address space of its own.
    const std::string key(4 << 20, 'k');
    int result = 0;
    {
        AddressSpaceHeld held;
        result = lexer->PropertySet(key.c_str(), "1");
    }
    Check(result == -1, "PropertySet without memory answers -1 and lets no exception out");
    Check(lexer->PropertySet(key.c_str(), "1") == 0, "PropertySet without memory stored nothing");
}

void CheckLexer(LexerFactoryFunction factory) {
    ILexer *lexer = factory();
    Check(lexer != nullptr, "the factory creates a lexer");
    if (!lexer)
        return;
    Check(lexer->Version() == 0, "the lexer has interface version 0");
    // The sets as the editor sends them for the shipped configuration: only
    // those a style names by keyword class, never the Keywords elements alone.
    LanguageConfig config;
    try {
        config = LoadLanguageConfig(DefaultLanguageConfigPath());
    } catch (const std::exception &error) {
        Check(false, std::string("language configuration read: ") + error.what());
    }
    for (int n : {0, 1, 2, 5, 6, 7}) {
        Check(lexer->WordListSet(n, config.keywordSets[n].c_str()) == 0,
              "WordListSet(" + std::to_string(n) + ", shipped set) reports a change");
    }
    for (int n : {3, 4, 8})
        lexer->WordListSet(n, config.keywordSets[n].c_str());
    for (const LexCase &lexCase : kLexCases)
        CheckLex(lexer, lexCase);
    CheckScriptComponentProperty(lexer);
    // Only a 32-bit process has an address space small enough to take whole.
    if (sizeof(void *) == 4)
        CheckPropertySetWithoutMemory(lexer);
    lexer->Release();
}

}  // namespace

int main(int argc, char **argv) {
    HMODULE dll = LoadBrindlewick(argc > 1 ? argv[1] : ".");
    if (!dll)
        return 1;

    Exports exports{};
    if (FindExports(dll, exports)) {
        CheckDescription(exports);
        LexerFactoryFunction factory = exports.getLexerFactory(0);
        Check(factory != nullptr, "GetLexerFactory(0) is not null");
        if (factory)
            CheckLexer(factory);
    }

    return FreeAndReport(dll);
}
