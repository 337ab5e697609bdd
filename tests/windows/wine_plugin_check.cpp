// Plays the host editor with real windows: a host window and two editing
// views of this program's own window classes, which answer the host's and the
// editing component's messages. Loads Brindlewick.dll, hands it the windows,
// runs the lifecycle from ready to shutdown in a configuration directory that
// holds the reference database (once under a plain name, once under a
// non-ASCII one), and styles a page through the lexer in between.
//
// Usage: wine_plugin_check.exe [DLL-DIRECTORY [REFERENCE-DATABASE]]
// Without a database argument it takes BRINDLEWICK_REFERENCE_DB, then
// Brindlewick.db3 in the DLL directory, its data folder, or the native build
// beside it. Exits 0 when every check holds.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>
#include <vector>

#include "platform/ILexer.h"
#include "platform/NppInterface.h"
#include "tests/support/LanguageConfig.h"
#include "tests/windows/WineCheck.h"
#include "tests/windows/WineTestDocument.h"

namespace {

typedef void (*SetInfoFn)(NppData);
typedef FuncItem *(*GetFuncsArrayFn)(int *);
typedef void (*BeNotifiedFn)(SCNotification *);
typedef BOOL (*IsUnicodeFn)();
typedef LexerFactoryFunction(__stdcall *GetLexerFactoryFn)(unsigned int index);

const int knownAttribute = 15;
const int cfTag = 2;

// What the host window answers, and how many messages reached its own procedure.
struct HostState {
    std::wstring configDir;
    int bufferId = 3;
    int languageType = L_EXTERNAL;
    int currentView = 0;
    int received = 0;
    const WineTestDocument *page = nullptr;
    // The lexer of the page, as the editing component keeps one per document.
    ILexer *lexer = nullptr;
    int caret = 0;
    // The latest list the plug-in asked a view to show.
    int listsShown = 0;
    int lastListTyped = -1;
    std::string lastList;
    // The latest call tip: where and what.
    int tipsShown = 0;
    int lastTipPosition = -1;
    std::string lastTip;

    // false: NPPM_GETPLUGINSCONFIGDIR is left unanswered.
    bool answersConfigDir = true;
    // false: the folder is copied without a terminator, up to the whole buffer.
    bool terminatesConfigDir = true;
} state;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++state.received;
    switch (message) {
    case NPPM_GETCURRENTSCINTILLA:
        *reinterpret_cast<int *>(lParam) = state.currentView;
        return TRUE;
    case NPPM_GETCURRENTLANGTYPE:
        *reinterpret_cast<int *>(lParam) = state.languageType;
        return TRUE;
    case NPPM_GETPLUGINSCONFIGDIR:
        if (!state.answersConfigDir)
            return 0;
        if (!state.terminatesConfigDir) {
            std::wmemcpy(reinterpret_cast<wchar_t *>(lParam), state.configDir.c_str(),
                std::min<size_t>(state.configDir.size(), wParam));
            return TRUE;
        }
        lstrcpynW(reinterpret_cast<wchar_t *>(lParam), state.configDir.c_str(), static_cast<int>(wParam));
        return TRUE;
    case NPPM_GETCURRENTBUFFERID:
        return state.bufferId;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The editor's answers for the editing assistant: the start of the word of
// letters, digits, "_" and bytes from 128 up (the editing component's default
// word characters) that ends at the position, and the nearest earlier
// fold header with a lower level.
int WordStart(const WineTestDocument &page, int position) {
    while (position > 0 && position <= page.Length()) {
        const unsigned char c = static_cast<unsigned char>(page.text[position - 1]);
        if (!(c >= 0x80 || std::isalnum(c) || c == '_'))
            break;
        --position;
    }
    return position;
}

int FoldParent(const WineTestDocument &page, int line) {
    const int level = page.GetLevel(line) & SC_FOLDLEVELNUMBERMASK;
    for (int look = line - 1; look >= 0; --look) {
        const int lookLevel = page.GetLevel(look);
        if ((lookLevel & SC_FOLDLEVELHEADERFLAG) && (lookLevel & SC_FOLDLEVELNUMBERMASK) < level)
            return look;
    }
    return -1;
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WineTestDocument *page = state.page;
    const int value = static_cast<int>(wParam);
    switch (message) {
    case SCI_GETCURRENTPOS:
        return state.caret;
    case SCI_GETCHARAT: {
        char c = 0;
        if (page && value >= 0 && value < page->Length())
            page->GetCharRange(&c, value, 1);
        return c;
    }
    case SCI_GETSTYLEAT:
        return page ? static_cast<unsigned char>(page->StyleAt(value)) : 0;
    case SCI_GETLINESTATE:
        return page ? page->GetLineState(value) : 0;
    case SCI_LINEFROMPOSITION:
        return page ? page->LineFromPosition(value) : 0;
    case SCI_POSITIONFROMLINE:
        return page ? page->LineStart(value) : 0;
    case SCI_AUTOCSHOW:
        ++state.listsShown;
        state.lastListTyped = value;
        state.lastList = lParam ? reinterpret_cast<const char *>(lParam) : "";
        return 0;
    case SCI_WORDSTARTPOSITION:
        return page ? WordStart(*page, value) : value;
    case SCI_GETFOLDPARENT:
        return page ? FoldParent(*page, value) : -1;
    case SCI_PRIVATELEXERCALL:
        return state.lexer ? reinterpret_cast<LRESULT>(state.lexer->PrivateCall(value, reinterpret_cast<void *>(lParam)))
                           : 0;
    case SCI_CALLTIPSHOW:
        // The text lives only for the call.
        ++state.tipsShown;
        state.lastTipPosition = value;
        state.lastTip = lParam ? reinterpret_cast<const char *>(lParam) : "";
        return 0;
    case SCI_AUTOCCANCEL:
    case SCI_AUTOCACTIVE:
    case SCI_AUTOCSETSEPARATOR:
    case SCI_AUTOCSETIGNORECASE:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND MakeWindow(const wchar_t *className, WNDPROC procedure) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, className, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
        windowClass.hInstance, nullptr);
}

WNDPROC ProcedureOf(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

bool FileExists(const std::wstring &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A Unix path from the environment names the same file on Wine's Z: drive.
std::wstring WindowsPath(const std::string &path) {
    return Widen(!path.empty() && path[0] == '/' ? "Z:" + path : path, CP_ACP);
}

std::wstring FindReferenceDatabase(int argc, char **argv, const std::wstring &dllDirectory) {
    if (argc > 2)
        return WindowsPath(argv[2]);
    if (const char *fromEnvironment = std::getenv("BRINDLEWICK_REFERENCE_DB"))
        return WindowsPath(fromEnvironment);
    const wchar_t *candidates[] = {L"\\Brindlewick.db3", L"\\data\\Brindlewick.db3",
        L"\\..\\native-build\\data\\Brindlewick.db3"};
    for (const wchar_t *candidate : candidates)
        if (FileExists(dllDirectory + candidate))
            return dllDirectory + candidate;
    return std::wstring();
}

struct Plugin {
    SetInfoFn setInfo;
    GetFuncsArrayFn getFuncsArray;
    BeNotifiedFn beNotified;
    IsUnicodeFn isUnicode;
    GetLexerFactoryFn getLexerFactory;
};

void Notify(const Plugin &plugin, HWND sender, unsigned int code) {
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = sender;
    notification.nmhdr.code = code;
    plugin.beNotified(&notification);
}

// The keyword sets the editor sends for the shipped language file.
void SetShippedKeywordSets(ILexer *lexer) {
    LanguageConfig config;
    try {
        config = LoadLanguageConfig(DefaultLanguageConfigPath());
    } catch (const std::exception &error) {
        Check(false, std::string("language configuration read: ") + error.what());
        return;
    }
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
        lexer->WordListSet(set, config.keywordSets[set].c_str());
}

void StylePage(const Plugin &plugin, const std::string &label) {
    ILexer *lexer = plugin.getLexerFactory(0)();
    Check(lexer != nullptr, label + "lexer made");
    if (!lexer)
        return;
    WineTestDocument page("<cfinclude template=\"x.cfm\">\n<p>#now()#</p>\n");
    SetShippedKeywordSets(lexer);
    lexer->Lex(0, page.Length(), 0, &page);
    Check(page.errorStatus == 0, label + "Lex reports no error");
    Check(page.styles.at(0) == cfTag, label + "<cfinclude styled as a ColdFusion tag (styling engine)");
    char what[160];
    std::snprintf(what, sizeof what,
        "cfinclude's template attribute styled %d, known to the reference database (got %d; needs the styling "
        "engine and the database)", knownAttribute, page.styles.at(11));
    Check(page.styles.at(11) == knownAttribute, label + what);
    lexer->Release();
}

void TypeCharacter(const Plugin &plugin, HWND view, int caret, int ch) {
    state.caret = caret;
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = view;
    notification.nmhdr.code = SCN_CHARADDED;
    notification.ch = ch;
    plugin.beNotified(&notification);
}

// The attributes of cfquery in the shipped database, as the assistant lists
// them, written with spaces for the list separator (0x1F) the assistant uses.
const char cfqueryAttributeList[] =
    "blockfactor= cachedafter= cachedwithin= cacheid= cacheregion= clientinfo= columnkey= datasource= dbtype= "
    "debug= fetchclientinfo= lazy= maxrows= name= ormoptions= password= psq= result= returntype= timeout= "
    "timezone= username=";

// A space just typed inside an opening cfquery tag offers its attributes from
// the database opened at ready; "</" after an open cfloop proposes closing it.
void CheckCompletion(const Plugin &plugin, HWND mainView, const std::string &label) {
    ILexer *lexer = plugin.getLexerFactory(0)();
    if (!lexer)
        return;
    SetShippedKeywordSets(lexer);

    WineTestDocument query("<cfquery >");
    lexer->Lex(0, query.Length(), 0, &query);
    state.page = &query;
    state.lexer = lexer;
    state.listsShown = 0;
    TypeCharacter(plugin, mainView, 9, ' ');
    std::string expected = cfqueryAttributeList;
    std::replace(expected.begin(), expected.end(), ' ', '\x1F');
    Check(state.listsShown == 1 && state.lastListTyped == 0 && state.lastList == expected,
        label + "space in <cfquery offers its attributes (got \"" + state.lastList.substr(0, 40) + "...\")");

    WineTestDocument loop("<cfloop index=\"i\" from=\"1\" to=\"2\">\n</");
    lexer->Lex(0, loop.Length(), 0, &loop);
    state.page = &loop;
    state.listsShown = 0;
    TypeCharacter(plugin, mainView, loop.Length() - 1, '<');
    TypeCharacter(plugin, mainView, loop.Length(), '/');
    Check(state.listsShown == 1 && state.lastListTyped == 0 && state.lastList == "cfloop>",
        label + "</ after an open cfloop proposes cfloop> (got \"" + state.lastList + "\")");
    Check(!query.outsideAccess && !loop.outsideAccess, label + "the assistant read only inside the documents");

    state.page = nullptr;
    state.lexer = nullptr;
    lexer->Release();
}

// "(" typed after a built-in function's name in a cfset expression shows its
// signature just after the "("; the capitals go through the system's own
// lower-casing.
void CheckCallTip(const Plugin &plugin, HWND mainView, const std::string &label) {
    ILexer *lexer = plugin.getLexerFactory(0)();
    if (!lexer)
        return;
    SetShippedKeywordSets(lexer);

    WineTestDocument page("<cfset x = ArrayToList(");
    lexer->Lex(0, page.Length(), 0, &page);
    state.page = &page;
    state.lexer = lexer;
    state.tipsShown = 0;
    TypeCharacter(plugin, mainView, page.Length(), '(');
    Check(state.tipsShown == 1 && state.lastTipPosition == page.Length() &&
              state.lastTip == "String ArrayToList(Array array, [String delimiter])",
        label + "( after ArrayToList in a cfset shows its call tip (got \"" + state.lastTip + "\")");
    Check(!page.outsideAccess, label + "the call tip read only inside the document");

    state.page = nullptr;
    state.lexer = nullptr;
    lexer->Release();
}

// One whole lifecycle in a configuration directory named name under root.
void RunLifecycle(const Plugin &plugin, HWND host, HWND mainView, HWND secondView, const std::wstring &root,
                  const std::wstring &name, const std::wstring &database) {
    const std::string label = "[" + Narrow(name) + "] ";
    const std::wstring configDir = root + L"\\" + name;
    const std::wstring databaseFile = configDir + L"\\Brindlewick.db3";
    CreateDirectoryW(configDir.c_str(), nullptr);
    Check(CopyFileW(database.c_str(), databaseFile.c_str(), FALSE) != 0, label + "reference database copied");
    state.configDir = configDir;

    plugin.setInfo(NppData{host, mainView, secondView});
    Check(ProcedureOf(host) == HostProc, label + "host window has its own procedure before ready");

    Notify(plugin, mainView, NPPN_READY);
    Check(ProcedureOf(host) == HostProc, label + "ready from an editing view is ignored");

    Notify(plugin, host, NPPN_READY);
    Check(ProcedureOf(host) != HostProc, label + "ready replaces the host window's procedure");
    const int before = state.received;
    Check(SendMessageW(host, NPPM_GETCURRENTBUFFERID, 0, 0) == state.bufferId && state.received == before + 1,
        label + "messages still reach the host's own procedure");

    StylePage(plugin, label);
    CheckCompletion(plugin, mainView, label);
    CheckCallTip(plugin, mainView, label);

    Notify(plugin, host, NPPN_SHUTDOWN);
    Check(ProcedureOf(host) == HostProc, label + "shutdown restores the host window's procedure");
    // Windows refuses to delete a file that is still open.
    Check(DeleteFileW(databaseFile.c_str()) != 0, label + "database closed at shutdown");
    RemoveDirectoryW(configDir.c_str());
}

// The style the template attribute of a cfinclude tag gets: known (15) only
// with a database open that has it.
int TemplateAttributeStyle(const Plugin &plugin) {
    ILexer *lexer = plugin.getLexerFactory(0)();
    if (!lexer)
        return -1;
    WineTestDocument page("<cfinclude template=\"x.cfm\">\n");
    SetShippedKeywordSets(lexer);
    lexer->Lex(0, page.Length(), 0, &page);
    const int style = page.errorStatus == 0 ? page.styles.at(11) : -1;
    lexer->Release();
    return style;
}

// An empty answer, none, or one that fills the whole buffer without a
// terminator: no folder, so no database is opened, least of all
// "\Brindlewick.db3" at the root of the current drive.
void CheckConfigFolderAnswers(const Plugin &plugin, HWND host, HWND mainView, HWND secondView) {
    struct Answer {
        const char *name;
        bool answers;
        bool terminates;
        std::wstring folder;
    };
    const Answer answers[] = {
        {"empty folder", true, true, L""},
        {"no answer", false, true, L"unused"},
        {"260 characters, no terminator", true, false, std::wstring(260, L'a')},
        {"260 non-ASCII characters, no terminator", true, false,
         std::wstring(130, L'\u00e9') + std::wstring(130, L'\u4e2d')},
    };
    const wchar_t *const rootFile = L"\\Brindlewick.db3";
    const bool rootFileBefore = FileExists(rootFile);
    for (const Answer &answer : answers) {
        const std::string label = std::string("[") + answer.name + "] ";
        state.configDir = answer.folder;
        state.answersConfigDir = answer.answers;
        state.terminatesConfigDir = answer.terminates;
        plugin.setInfo(NppData{host, mainView, secondView});
        Notify(plugin, host, NPPN_READY);
        if (!rootFileBefore)
            Check(!FileExists(rootFile), label + "no database file at the root of the drive");
        const int style = TemplateAttributeStyle(plugin);
        Check(style == 16, label + "no database open: the attribute is unknown (got " + std::to_string(style) + ")");
        Notify(plugin, host, NPPN_SHUTDOWN);
        Check(ProcedureOf(host) == HostProc, label + "shutdown restores the host window's procedure");
    }
    state.answersConfigDir = true;
    state.terminatesConfigDir = true;
}

// setInfo with a second host window between ready and shutdown, and
// notifications with a null sender before setInfo.
void CheckHostCallsOutOfOrder(const Plugin &plugin, HWND host, HWND mainView, HWND secondView) {
    HWND other = CreateWindowExW(0, L"BrindlewickCheckHost", L"other host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Check(other != nullptr, "[out of order] second host window created");
    if (!other)
        return;
    state.configDir = L"";

    plugin.setInfo(NppData{host, mainView, secondView});
    Notify(plugin, host, NPPN_READY);
    plugin.setInfo(NppData{other, mainView, secondView});
    Notify(plugin, other, NPPN_SHUTDOWN);
    Check(ProcedureOf(host) == HostProc, "[out of order] shutdown restores the window that was subclassed");
    Check(ProcedureOf(other) == HostProc, "[out of order] the other host window keeps its own procedure");

    plugin.setInfo(NppData{host, mainView, secondView});
    Notify(plugin, host, NPPN_READY);
    const int before = state.received;
    Check(SendMessageW(host, NPPM_GETCURRENTBUFFERID, 0, 0) == state.bufferId && state.received == before + 1,
        "[out of order] after a new ready, messages reach the host's own procedure");
    Notify(plugin, host, NPPN_SHUTDOWN);
    Check(ProcedureOf(host) == HostProc, "[out of order] the second shutdown restores it again");

    plugin.setInfo(NppData{nullptr, nullptr, nullptr});
    const bool rootFileBefore = FileExists(L"\\Brindlewick.db3");
    Notify(plugin, nullptr, NPPN_READY);
    Check(ProcedureOf(host) == HostProc, "[out of order] ready from a null sender before setInfo is ignored");
    if (!rootFileBefore)
        Check(!FileExists(L"\\Brindlewick.db3"), "[out of order] ... and opens no database at the drive root");
    Notify(plugin, nullptr, NPPN_SHUTDOWN);
    DestroyWindow(other);
}

}  // namespace

int main(int argc, char **argv) {
    const std::wstring dllDirectory = Widen(argc > 1 ? argv[1] : ".", CP_ACP);
    HMODULE library = LoadLibraryW((dllDirectory + L"\\Brindlewick.dll").c_str());
    if (!library) {
        std::printf("FAIL LoadLibrary Brindlewick.dll from %s (error %lu)\n", Narrow(dllDirectory).c_str(),
            GetLastError());
        return 1;
    }
    Plugin plugin = {
        reinterpret_cast<SetInfoFn>(GetProcAddress(library, "setInfo")),
        reinterpret_cast<GetFuncsArrayFn>(GetProcAddress(library, "getFuncsArray")),
        reinterpret_cast<BeNotifiedFn>(GetProcAddress(library, "beNotified")),
        reinterpret_cast<IsUnicodeFn>(GetProcAddress(library, "isUnicode")),
        reinterpret_cast<GetLexerFactoryFn>(GetProcAddress(library, "GetLexerFactory")),
    };
    if (!plugin.setInfo || !plugin.getFuncsArray || !plugin.beNotified || !plugin.isUnicode ||
        !plugin.getLexerFactory) {
        std::printf("FAIL an export is missing\n");
        return 1;
    }

    int count = 0;
    const FuncItem *items = plugin.getFuncsArray(&count);
    Check(count == 12 && std::wcscmp(items[0]._itemName, L"Highlight matching tags") == 0 && items[0]._pFunc &&
              std::wcscmp(items[4]._itemName, L"Show completion list or call tip") == 0 && items[4]._pFunc &&
              items[4]._pShKey && std::wcscmp(items[5]._itemName, L"Go to definition") == 0 && items[5]._pFunc &&
              items[5]._pShKey && std::wcscmp(items[6]._itemName, L"ColdFusion Outline") == 0 && items[6]._pFunc &&
              std::wcscmp(items[7]._itemName, L"Write for ColdFusion and Lucee") == 0 && items[7]._pFunc &&
              !items[10]._pFunc && std::wcscmp(items[11]._itemName, L"&About...") == 0 && items[11]._pFunc,
        "four switches, the show command and go to definition with their shortcuts, the outline, three engine"
        " commands, a separator and \"&About...\", filled at load");
    Check(plugin.isUnicode() == TRUE, "isUnicode");

    HWND host = MakeWindow(L"BrindlewickCheckHost", HostProc);
    HWND mainView = MakeWindow(L"BrindlewickCheckView", ViewProc);
    HWND secondView = CreateWindowExW(0, L"BrindlewickCheckView", L"second", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!host || !mainView || !secondView) {
        std::printf("FAIL windows not created (error %lu)\n", GetLastError());
        return 1;
    }

    const std::wstring database = FindReferenceDatabase(argc, argv, dllDirectory);
    Check(!database.empty() && FileExists(database),
        "reference database found (argv[2], BRINDLEWICK_REFERENCE_DB, or beside the DLL): " + Narrow(database));

    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    const std::wstring root = std::wstring(temp) + L"brindlewick-plugin-check-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(root.c_str(), nullptr);
    RunLifecycle(plugin, host, mainView, secondView, root, L"plugins-config", database);
    RunLifecycle(plugin, host, mainView, secondView, root, L"plugins-config-\u00e9\u00df-\u4e2d\u6587", database);
    RemoveDirectoryW(root.c_str());
    CheckConfigFolderAnswers(plugin, host, mainView, secondView);
    CheckHostCallsOutOfOrder(plugin, host, mainView, secondView);

    plugin.setInfo(NppData{nullptr, nullptr, nullptr});
    DestroyWindow(secondView);
    DestroyWindow(mainView);
    DestroyWindow(host);
    FreeLibrary(library);
    std::printf("%s\n", failures ? "wine plugin check FAILED" : "wine plugin check passed");
    return failures ? 1 : 0;
}
