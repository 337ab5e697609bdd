// The assistant's question for a view's document (SCI_PRIVATELEXERCALL with
// our record) inside the real editing components of each lexer interface:
// Scintilla 3.7.5 and 4.4.6 (SciLexer.dll, the lexer loaded as a library, the
// first layout and ILexer4) on 32-bit, and 5.5.2 (Scintilla.dll, CreateLexer
// and SCI_SETILEXER) on both widths. In a real window the question must
// reach our lexer object of the view's document and name that document; a
// document without a lexer, or with another one (the component's null or C++
// lexer), must not answer as ours.
//
// Usage: wine_view_document_check.exe DLL-DIRECTORY
// The components come from BRINDLEWICK_REAL_HOSTS_DIR (a Unix path or a
// Windows one); without it, or without the folder, exits 77 (skipped). Each
// component runs in a process of its own, since all of them register the
// same window class.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assist/TagMatch.h"
#include "lexer/DocumentQuery.h"
#include "platform/ILexer.h"
#include "platform/NppInterface.h"
#include "tests/windows/WineCheck.h"

namespace {

enum : UINT {
    SCI_ADDTEXT = 2001,
    SCI_GOTOPOS = 2025,
    SCI_GETDOCPOINTER = 2357,
    SCI_SETDOCPOINTER = 2358,
    SCI_ADDREFDOCUMENT = 2376,
    SCI_RELEASEDOCUMENT = 2377,
    SCI_SETLEXER = 4001,
    SCI_GETLEXER = 4002,
    SCI_SETKEYWORDS = 4005,
    SCI_SETLEXERLANGUAGE = 4006,
    SCI_LOADLEXERLIBRARY = 4007,
    SCI_SETILEXER = 4033,
};

enum : int { SCLEX_NULL = 1, SCLEX_CPP = 3 };

typedef ILexer5 *(__stdcall *CreateLexerFn)(const char *name);
typedef void (*SetInfoFn)(NppData);
typedef void (*BeNotifiedFn)(SCNotification *);

struct Component {
    const char *name;
    const char *path;  // below the real-hosts folder
    bool createLexer;  // Scintilla 5: CreateLexer and SCI_SETILEXER
};

#if defined(_WIN64)
const Component components[] = {
    {"Scintilla 5.5.2 (64-bit)", "\\scintilla5\\win64\\Scintilla.dll", true},
};
#else
const Component components[] = {
    {"Scintilla 3.7.5", "\\scintilla3\\SciLexer.dll", false},
    {"Scintilla 4.4.6", "\\scintilla3\\sci-4.4.6\\SciLexer.dll", false},
    {"Scintilla 5.5.2 (32-bit)", "\\scintilla5\\win32\\Scintilla.dll", true},
};
#endif

std::string WindowsPath(const std::string &path) {
    std::string windows = !path.empty() && path[0] == '/' ? "Z:" + path : path;
    for (char &c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}

bool IsDirectory(const std::string &path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// What the view's lexer answers: the document's length when it answered as
// ours, -1 when it did not, -2 when ours answered but has styled nothing.
long long AskView(HWND view) {
    DocumentQuery query{documentQueryAsked, 0, nullptr};
    const LRESULT answer = SendMessageA(view, SCI_PRIVATELEXERCALL, static_cast<WPARAM>(documentQueryOperation),
        reinterpret_cast<LPARAM>(&query));
    if (!IsAnsweredQuery(static_cast<std::intptr_t>(answer), query))
        return -1;
    if (!query.document)
        return -2;
    // The document is the component's own: its length through its own layout.
    const int version = reinterpret_cast<IDocumentHead *>(query.document)->Version();
    if (version == dvOriginal || version == dvLineEnd)
        return query.document->Length();
    return reinterpret_cast<IDocument4 *>(query.document)->Length();
}

std::string Answered(long long answer) {
    if (answer == -1)
        return "not ours";
    if (answer == -2)
        return "ours, nothing styled";
    return "ours, a document of " + std::to_string(answer) + " bytes";
}

// The ColdFusion tag names the pages here use, as the editor sends them.
void SetTagNames(HWND view) {
    SendMessageA(view, SCI_SETKEYWORDS, 1, reinterpret_cast<LPARAM>("cfoutput cfset cfquery"));
}

// Gives the view's current document our lexer: the library way, or a new
// lexer object from CreateLexer.
bool SetOurLexer(HWND view, const Component &component, CreateLexerFn createLexer) {
    if (!component.createLexer) {
        SendMessageA(view, SCI_SETLEXERLANGUAGE, 0, reinterpret_cast<LPARAM>("ColdFusion"));
        SetTagNames(view);
        return SendMessageA(view, SCI_GETLEXER, 0, 0) != SCLEX_NULL;
    }
    ILexer5 *lexer = createLexer ? createLexer("ColdFusion") : nullptr;
    if (!lexer)
        return false;
    SendMessageA(view, SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(lexer));
    SetTagNames(view);
    return true;
}

void StyleText(HWND view, const std::string &text) {
    SendMessageA(view, SCI_ADDTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    SendMessageA(view, SCI_COLOURISE, 0, -1);
}

// A host window that answers nothing: the main view has the focus, and no
// indicator is handed out, as in editors before 8.5.6.
HWND MakeSilentHost() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "BrindlewickSilentHost";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
        windowClass.hInstance, nullptr);
}

// The plug-in asks the view itself, through its own sending of the message:
// a caret moved into the name of <cfoutput> marks it and its partner (the
// highlighting is on by default) only when the question reaches our lexer
// of the shown document and names it.
void PluginMarksThroughItsOwnQuestion(HWND view, const std::string &label, bool expectMarks) {
    HMODULE plugin = GetModuleHandleA("Brindlewick.dll");
    SetInfoFn setInfo = plugin ? reinterpret_cast<SetInfoFn>(GetProcAddress(plugin, "setInfo")) : nullptr;
    BeNotifiedFn beNotified = plugin ? reinterpret_cast<BeNotifiedFn>(GetProcAddress(plugin, "beNotified")) : nullptr;
    Check(setInfo && beNotified, label + "the plug-in's exports");
    if (!setInfo || !beNotified)
        return;
    HWND host = MakeSilentHost();
    setInfo(NppData{host, view, nullptr});
    SendMessageA(view, SCI_GOTOPOS, 3, 0);
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = view;
    notification.nmhdr.code = SCN_UPDATEUI;
    notification.updated = SC_UPDATE_SELECTION;
    beNotified(&notification);
    const LRESULT name = SendMessageA(view, SCI_INDICATORVALUEAT, tagMatchFallbackIndicator, 2);
    const LRESULT text = SendMessageA(view, SCI_INDICATORVALUEAT, tagMatchFallbackIndicator, 11);
    if (expectMarks)
        Check(name != 0 && text == 0, label + "the plug-in marks the tag it asked the view about");
    else
        Check(name == 0, label + "the plug-in marks nothing in a document that is not ours");
    setInfo(NppData{nullptr, nullptr, nullptr});
    DestroyWindow(host);
}

int CheckComponent(const Component &component, const std::string &componentPath, const std::string &dll) {
    const std::string label = std::string(component.name) + ": ";
    HMODULE scintilla = LoadLibraryA(componentPath.c_str());
    Check(scintilla != nullptr, label + "component loaded from " + componentPath);
    if (!scintilla)
        return 1;
    HWND view = CreateWindowExA(0, "Scintilla", "view", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
        GetModuleHandleA(nullptr), nullptr);
    Check(view != nullptr, label + "a Scintilla window");
    if (!view)
        return 1;

    CreateLexerFn createLexer = nullptr;
    HMODULE ours = nullptr;
    if (component.createLexer) {
        ours = LoadLibraryA(dll.c_str());
        createLexer = ours ? reinterpret_cast<CreateLexerFn>(GetProcAddress(ours, "CreateLexer")) : nullptr;
        Check(createLexer != nullptr, label + "CreateLexer from " + dll);
    } else {
        SendMessageA(view, SCI_LOADLEXERLIBRARY, 0, reinterpret_cast<LPARAM>(dll.c_str()));
    }

    const long long before = AskView(view);
    Check(before == -1, label + "a document without a lexer is not ours (" + Answered(before) + ")");

    const std::string firstText = "<cfoutput>\n<cfset a = 1>\n</cfoutput>\n";
    const std::string secondText = "<cfquery name=\"q\">\nselect 1\n</cfquery>\n";
    Check(SetOurLexer(view, component, createLexer), label + "our lexer set on the first document");
    StyleText(view, firstText);
    long long answer = AskView(view);
    Check(answer == static_cast<long long>(firstText.size()),
        label + "the first document styled: " + Answered(answer));

    // A second document in the same view, with no lexer, then with its own.
    const LRESULT first = SendMessageA(view, SCI_GETDOCPOINTER, 0, 0);
    SendMessageA(view, SCI_ADDREFDOCUMENT, 0, first);
    SendMessageA(view, SCI_SETDOCPOINTER, 0, 0);
    answer = AskView(view);
    Check(answer == -1, label + "a new document beside it is not ours: " + Answered(answer));
    Check(SetOurLexer(view, component, createLexer), label + "our lexer set on the second document");
    StyleText(view, secondText);
    answer = AskView(view);
    Check(answer == static_cast<long long>(secondText.size()),
        label + "the second document styled: " + Answered(answer));

    // Back to the first: its own lexer object names its own document.
    SendMessageA(view, SCI_SETDOCPOINTER, 0, first);
    SendMessageA(view, SCI_RELEASEDOCUMENT, 0, first);
    answer = AskView(view);
    Check(answer == static_cast<long long>(firstText.size()),
        label + "the first document shown again: " + Answered(answer));
    PluginMarksThroughItsOwnQuestion(view, label, true);

    // Another lexer on the document releases ours; its answer is not ours.
    if (!component.createLexer) {
        SendMessageA(view, SCI_SETLEXER, SCLEX_CPP, 0);
        SendMessageA(view, SCI_COLOURISE, 0, -1);
        answer = AskView(view);
        Check(answer == -1, label + "with the component's C++ lexer: " + Answered(answer));
        SendMessageA(view, SCI_SETINDICATORCURRENT, tagMatchFallbackIndicator, 0);
        SendMessageA(view, SCI_INDICATORCLEARRANGE, 0, SendMessageA(view, SCI_GETLENGTH, 0, 0));
        PluginMarksThroughItsOwnQuestion(view, label + "C++ lexer: ", false);
        SendMessageA(view, SCI_SETLEXER, SCLEX_NULL, 0);
        SendMessageA(view, SCI_COLOURISE, 0, -1);
        answer = AskView(view);
        Check(answer == -1, label + "with the component's null lexer: " + Answered(answer));
    } else {
        SendMessageA(view, SCI_SETILEXER, 0, 0);
        SendMessageA(view, SCI_COLOURISE, 0, -1);
        answer = AskView(view);
        Check(answer == -1, label + "with the lexer taken away: " + Answered(answer));
    }

    DestroyWindow(view);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 5 && std::strcmp(argv[1], "--component") == 0) {
        const int index = std::atoi(argv[2]);
        if (index < 0 || index >= static_cast<int>(sizeof components / sizeof components[0]))
            return 2;
        return CheckComponent(components[index], argv[3], argv[4]);
    }
    if (argc < 2) {
        std::printf("usage: wine_view_document_check.exe DLL-DIRECTORY\n");
        return 2;
    }
    const char *fromEnvironment = std::getenv("BRINDLEWICK_REAL_HOSTS_DIR");
    const std::string hosts = fromEnvironment ? WindowsPath(fromEnvironment) : std::string();
    if (hosts.empty() || !IsDirectory(hosts)) {
        std::printf("skipped: no real hosts (set BRINDLEWICK_REAL_HOSTS_DIR)\n");
        return 77;
    }
    const std::string dll = std::string(argv[1]) + "\\Brindlewick.dll";

    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    for (size_t index = 0; index < sizeof components / sizeof components[0]; ++index) {
        const std::string path = hosts + components[index].path;
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            std::printf("skipped: %s is missing\n", path.c_str());
            return 77;
        }
        std::string command = "\"" + std::string(self) + "\" --component " + std::to_string(index) + " \"" + path +
                              "\" \"" + dll + "\"";
        // The component's lines go where this program's go.
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process = {};
        std::fflush(stdout);
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
            Check(false, std::string(components[index].name) + ": process started");
            continue;
        }
        WaitForSingleObject(process.hProcess, 60000);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        Check(exitCode == 0, std::string(components[index].name) + ": every check of the component holds");
    }
    if (failures)
        std::printf("%d check(s) failed\n", failures);
    else
        std::printf("all checks hold\n");
    return failures ? 1 : 0;
}
