// The settings file with real files, a real host window and real message
// boxes: the menu's commands write Brindlewick.ini in the configuration
// folder the host names, one switch over what the file holds; nothing that
// lies under a temporary name and is not a leftover of ours is deleted
// (under Wine, deleting a link deletes what it leads to), a link in the
// file's own place is replaced, not written through; the file is read up
// to its size limit and not one byte over; and a write that fails is told
// in one message box.
//
// Usage: wine_settings_check.exe [DLL-DIRECTORY]
// BRINDLEWICK_LINK_LEFTOVERS may name (as a Unix path) the folders of
// scripts/link-leftovers.sh; without it those cases are skipped. Exits 0
// when every check holds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/NppInterface.h"
#include "tests/windows/WineCheck.h"
#include "tests/windows/WineFiles.h"

namespace {

typedef void (*SetInfoFn)(NppData);
typedef FuncItem *(*GetFuncsArrayFn)(int *);

enum { matchTags = 0, closeTags = 1, completionLists = 2, callTips = 3, firstCommand = 100 };

struct HostState {
    std::wstring configDir;
    // The check marks by command number, as the host's menu shows them.
    std::map<int, bool> marks;
} state;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == NPPM_GETPLUGINSCONFIGDIR) {
        lstrcpynW(reinterpret_cast<wchar_t *>(lParam), state.configDir.c_str(), static_cast<int>(wParam));
        return TRUE;
    }
    if (message == NPPM_SETMENUITEMCHECK) {
        state.marks[static_cast<int>(wParam)] = lParam != 0;
        return TRUE;
    }
    if (message == NPPM_ISDARKMODEENABLED)
        return FALSE;
    return DefWindowProcW(window, message, wParam, lParam);
}


// Plays the user in front of message boxes: each one shown is counted, its
// text kept, and answered with OK.
struct BoxWatch {
    HANDLE stop = nullptr;
    volatile LONG shown = 0;
    wchar_t lastText[2048] = L"";
};
BoxWatch boxes;

DWORD WINAPI AnswerBoxes(void *) {
    while (WaitForSingleObject(boxes.stop, 20) == WAIT_TIMEOUT) {
        HWND box = FindWindowW(L"#32770", nullptr);
        if (!box)
            continue;
        // The box's text is its static control's, 0xFFFF in every system's template.
        GetDlgItemTextW(box, 0xFFFF, boxes.lastText, sizeof boxes.lastText / sizeof boxes.lastText[0]);
        InterlockedIncrement(&boxes.shown);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        while (IsWindow(box) && WaitForSingleObject(boxes.stop, 20) == WAIT_TIMEOUT) {
        }
    }
    return 0;
}

std::string Format(bool match, bool close, bool lists, bool tips) {
    return std::string("[Brindlewick]\r\n") + "HighlightMatchingTags=" + (match ? "1" : "0") +
           "\r\nCloseTagsAutomatically=" + (close ? "1" : "0") + "\r\nCompletionLists=" + (lists ? "1" : "0") +
           "\r\nCallTips=" + (tips ? "1" : "0") + "\r\nEngine=Both\r\n";
}

struct Plugin {
    SetInfoFn setInfo;
    FuncItem *items;
    HWND host;

    void Start(const std::wstring &configDir) {
        state.configDir = configDir;
        setInfo(NppData{host, nullptr, nullptr});
    }
    void Run(int item) { items[item]._pFunc(); }
    bool Mark(int item) const { return state.marks.count(firstCommand + item) && state.marks[firstCommand + item]; }
};

void OneSwitchOverWhatTheFileHolds(Plugin &plugin, const std::wstring &folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\Brindlewick.ini";
    plugin.Start(folder);
    plugin.Run(closeTags);
    Check(ReadAll(file) == Format(true, true, true, true), "[switch] the command writes the file");
    Check(plugin.Mark(closeTags), "[switch] and moves the mark");
    // Another editor, started at the same time, turns the call tips off.
    WriteAll(file, Format(true, false, true, false));
    plugin.Run(completionLists);
    Check(ReadAll(file) == Format(true, false, false, false), "[switch] only the switch that changed is written");
    Check(Names(folder).size() == 1, "[switch] no temporary file left");
}

void LeftoversThatAreNotOurs(Plugin &plugin, const std::wstring &folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\Brindlewick.ini";
    const std::string someoneElses = "someone else's notes";
    WriteAll(file + L".tmp", someoneElses);
    WriteAll(file + L".1.tmp", Format(true, false, true, true).substr(0, 20));
    plugin.Start(folder);
    plugin.Run(callTips);
    Check(ReadAll(file) == Format(true, false, true, false), "[leftovers] the file is written");
    Check(ReadAll(file + L".tmp") == someoneElses, "[leftovers] someone else's file under the first name stays");
    Check(!Exists(file + L".1.tmp"), "[leftovers] the partial write of ours under the second name is gone");
    Check(Names(folder).size() == 2, "[leftovers] nothing else left");
}

void Links(Plugin &plugin) {
    const char *unixPath = std::getenv("BRINDLEWICK_LINK_LEFTOVERS");
    if (!unixPath || !*unixPath) {
        std::printf("skip [links] BRINDLEWICK_LINK_LEFTOVERS is not set\n");
        return;
    }
    const std::wstring folder = L"Z:" + Widen(unixPath, CP_UTF8);
    const std::wstring outside = folder + L"\\settings-outside";
    const std::string document = ReadAll(outside + L"\\document.txt");
    const std::string target = ReadAll(outside + L"\\settings.ini");

    const std::wstring linked = folder + L"\\settings-link";
    plugin.Start(linked);
    plugin.Run(matchTags);
    Check(ReadAll(outside + L"\\document.txt") == document && document != "<unreadable>",
        "[temporary link] what the link leads to is neither deleted nor written");
    Check(ReadAll(linked + L"\\Brindlewick.ini") == Format(false, false, true, true),
        "[temporary link] the file is written under another name");

    const std::wstring fileLink = folder + L"\\settings-file-link";
    plugin.Start(fileLink);
    Check(!plugin.items[callTips]._init2Check, "[file link] the file is read through the link");
    plugin.Run(closeTags);
    Check(ReadAll(outside + L"\\settings.ini") == target && target != "<unreadable>",
        "[file link] what the link leads to is not written through");
    Check(ReadAll(fileLink + L"\\Brindlewick.ini") == Format(true, true, true, false),
        "[file link] the link is replaced by the file");
}

void SizeLimit(Plugin &plugin, const std::wstring &folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\Brindlewick.ini";
    const std::string said = "CallTips=0\r\n";
    const size_t limit = 16 * 1024;
    WriteAll(file, said + std::string(limit - said.size(), '\n'));
    plugin.Start(folder);
    Check(!plugin.items[callTips]._init2Check, "[size limit] a file of exactly the limit is read");
    WriteAll(file, said + std::string(limit - said.size() + 1, '\n'));
    plugin.Start(folder);
    Check(plugin.items[callTips]._init2Check, "[size limit] one byte over is not");
    const LONG before = boxes.shown;
    plugin.Run(closeTags);
    Check(ReadAll(file).size() == limit + 1, "[size limit] nor overwritten");
    Check(boxes.shown == before + 1, "[size limit] and the user is told");
    DeleteFileW(file.c_str());
    plugin.Run(closeTags);
    Check(ReadAll(file) == Format(true, false, true, true), "[size limit] once it is gone, the switch is written");
}

void WriteThatFails(Plugin &plugin, const std::wstring &missing) {
    plugin.Start(missing);
    const LONG before = boxes.shown;
    state.marks.clear();
    plugin.Run(callTips);
    Check(boxes.shown == before + 1, "[cannot write] one message box");
    Check(std::wstring(boxes.lastText).find(L"could not be saved") != std::wstring::npos &&
              std::wstring(boxes.lastText).find(missing + L"\\Brindlewick.ini") != std::wstring::npos,
        "[cannot write] it names the file: " + Narrow(boxes.lastText));
    Check(state.marks.count(firstCommand + callTips) && !plugin.Mark(callTips),
        "[cannot write] the switch holds for the session, with its mark");
    plugin.Run(closeTags);
    Check(boxes.shown == before + 1, "[cannot write] not one box per click");
    Check(!Exists(missing), "[cannot write] the folder is not created");
}

}  // namespace

int main(int argc, char **argv) {
    const std::string dllDirectory = argc > 1 ? argv[1] : ".";
    wchar_t temporary[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring root = std::wstring(temporary) + L"brindlewick-settings-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(root);
    CreateDirectoryW(root.c_str(), nullptr);

    HMODULE library = LoadBrindlewick(dllDirectory);
    if (!library)
        return 1;
    Plugin plugin = {};
    plugin.setInfo = reinterpret_cast<SetInfoFn>(GetProcAddress(library, "setInfo"));
    GetFuncsArrayFn getFuncsArray = reinterpret_cast<GetFuncsArrayFn>(GetProcAddress(library, "getFuncsArray"));
    plugin.host = MakeHostWindow(HostProc, L"BrindlewickSettingsHost");
    int count = 0;
    plugin.items = getFuncsArray ? getFuncsArray(&count) : nullptr;
    if (!plugin.setInfo || !plugin.items || count < 4 || !plugin.host) {
        std::printf("FAIL exports, menu or host window missing\n");
        return 1;
    }
    // The command numbers, as the host writes them when it builds its menu.
    for (int i = 0; i < count; ++i)
        plugin.items[i]._cmdID = firstCommand + i;
    boxes.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE watcher = CreateThread(nullptr, 0, AnswerBoxes, nullptr, 0, nullptr);

    OneSwitchOverWhatTheFileHolds(plugin, root + L"\\switch");
    LeftoversThatAreNotOurs(plugin, root + L"\\leftovers");
    Links(plugin);
    SizeLimit(plugin, root + L"\\size-limit");
    WriteThatFails(plugin, root + L"\\no-such-folder");

    SetEvent(boxes.stop);
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    DestroyWindow(plugin.host);
    RemoveTree(root);
    return FreeAndReport(library);
}
