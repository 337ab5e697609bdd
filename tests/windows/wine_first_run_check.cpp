// The first-run copy of the data files with real files and a real host
// window: a copy of Brindlewick.dll sits in a plug-in folder of its own with
// the two shipped files beside it, and each setInfo points the plug-in at
// another configuration folder: empty, holding the user's own file, holding
// a leftover of an interrupted copy, with a non-ASCII name, read-only,
// missing; and hosts that answer nothing usable.
//
// Usage: wine_first_run_check.exe [DLL-DIRECTORY]
// BRINDLEWICK_READ_ONLY_FOLDER may name (as a Unix path) a folder nobody can
// write into; without it, or when it can be written after all, that case is
// skipped. BRINDLEWICK_LINK_LEFTOVERS may name (as a Unix path) the folders of
// scripts/link-leftovers.sh, links where the copy writes; without it those
// cases are skipped. Exits 0 when every check holds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/NppInterface.h"
#include "tests/windows/WineCheck.h"

namespace {

// The two exports the program calls, looked up by name in main once the DLL is loaded.
typedef void (*SetInfoFn)(NppData);
typedef FuncItem *(*GetFuncsArrayFn)(int *);

// How the host window answers NPPM_GETPLUGINSCONFIGDIR and the dark mode question.
struct HostState {
    // Copied into the caller's buffer when the plug-in asks; an empty string is a case of its own
    // in NothingUsable.
    std::wstring configDir;
    // Fills the whole buffer with letters and no terminator.
    bool unterminated = false;
    // Set by a case just before Start, which clears it again after the call.
    bool darkMode = false;
} state;

// Answers from the shared state. For the folder question wParam is the buffer's length in
// characters and lParam the buffer; the result is TRUE even for the unterminated answer, so the
// return value alone does not give the bad text away.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == NPPM_ISDARKMODEENABLED)
        return state.darkMode ? TRUE : FALSE;
    // The rest, window creation included, needs the default handling; without it CreateWindowExW
    // would fail.
    if (message != NPPM_GETPLUGINSCONFIGDIR)
        return DefWindowProcW(window, message, wParam, lParam);
    wchar_t *buffer = reinterpret_cast<wchar_t *>(lParam);
    if (state.unterminated) {
        // Fills exactly wParam characters, leaving no room for a terminator but writing nothing
        // past the buffer.
        for (WPARAM i = 0; i < wParam; ++i)
            buffer[i] = L'A';
    } else {
        // lstrcpynW copies at most wParam - 1 characters and adds the terminator, so a long path
        // is cut and not overrun.
        lstrcpynW(buffer, state.configDir.c_str(), static_cast<int>(wParam));
    }
    return TRUE;
}

// The window is not shown and needs no message loop: a message sent from this same thread goes
// straight to HostProc.
HWND MakeHostWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"BrindlewickFirstRunHost";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
        nullptr, windowClass.hInstance, nullptr);
}

bool Exists(const std::wstring &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Also serves as the write probe in ReadOnlyFolder, so false has to cover a refused open as well
// as a short write.
bool WriteAll(const std::wstring &path, const std::string &contents) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                    written == contents.size();
    return CloseHandle(file) && ok;
}

// Returns the bytes unchanged, so comparing with the shipped strings finds a cut, repeated or
// altered block. The marker for a file that cannot be opened equals none of the expected contents,
// so a missing copy fails its check.
std::string ReadAll(const std::wstring &path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<unreadable>";
    std::string contents;
    char block[4096];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        contents.append(block, got);
    CloseHandle(file);
    return contents;
}

// The names in a folder, "." and ".." left out.
std::vector<std::wstring> Names(const std::wstring &folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Lists a folder completely before deleting from it, then removes the emptied folder itself.
// Calling it on a path that does not exist does no harm, which main uses before its first setup.
void RemoveTree(const std::wstring &folder) {
    for (const std::wstring &name : Names(folder)) {
        const std::wstring path = folder + L"\\" + name;
        if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

// What the cases share: the export under test, the host window, the plug-in's folder, and the
// exact bytes of the shipped files that copies are compared with.
struct Setup {
    SetInfoFn setInfo;
    HWND host;
    std::wstring pluginFolder;
    std::string xml;
    std::string darkXml;
    std::string database;

    // Sets the host's answers before calling setInfo, since the checks read the folder as soon as
    // it returns. A case that wants dark mode sets the flag beforehand; clearing it afterwards
    // keeps the next case light. The unterminated answer cannot go through here, as it is switched
    // off first. The two null handles stand where the editor windows would be.
    void Start(const std::wstring &configDir) {
        state.configDir = configDir;
        state.unterminated = false;
        setInfo(NppData{host, nullptr, nullptr});
        state.darkMode = false;
    }
};

// Runs for a plain and a non-ASCII folder name, told apart by label. Two entries are expected, the
// language file and the database, so a temporary file left behind or a dark palette copied under
// its own name fails the last check.
void CopiedIntoEmptyFolder(Setup &setup, const std::wstring &configDir, const std::string &label) {
    CreateDirectoryW(configDir.c_str(), nullptr);
    setup.Start(configDir);
    Check(ReadAll(configDir + L"\\Brindlewick.xml") == setup.xml, label + "Brindlewick.xml copied whole");
    Check(ReadAll(configDir + L"\\Brindlewick.db3") == setup.database, label + "Brindlewick.db3 copied whole");
    Check(Names(configDir).size() == 2, label + "nothing else left in the folder");
}

// In dark mode the dark palette is installed under the language file's name.
void DarkPaletteInDarkMode(Setup &setup, const std::wstring &configDir) {
    CreateDirectoryW(configDir.c_str(), nullptr);
    // Must come before Start, which leaves the flag alone until setInfo has returned.
    state.darkMode = true;
    setup.Start(configDir);
    Check(ReadAll(configDir + L"\\Brindlewick.xml") == setup.darkXml, "[dark mode] the dark palette as Brindlewick.xml");
    Check(Names(configDir).size() == 2, "[dark mode] and the database, nothing else");
}

void UsersFileLeftAlone(Setup &setup, const std::wstring &configDir) {
    CreateDirectoryW(configDir.c_str(), nullptr);
    const std::wstring usersXml = configDir + L"\\Brindlewick.xml";
    WriteAll(usersXml, "the user's own styles");
    // A fixed time in the past, low half first, so that a file rewritten now would show a
    // different one even if its bytes were the same.
    FILETIME old = {0x12345678, 0x01C00000};
    // Stamped after the contents are written, because writing sets the time anew. The handle is
    // opened without sharing and has to be closed before Start, or the plug-in could not open the
    // file.
    HANDLE file = CreateFileW(usersXml.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);

    setup.Start(configDir);
    Check(ReadAll(usersXml) == "the user's own styles", "[present] the user's Brindlewick.xml keeps its contents");
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(usersXml.c_str(), GetFileExInfoStandard, &data);
    Check(CompareFileTime(&data.ftLastWriteTime, &old) == 0, "[present] and its modification time");
    // The files are judged separately: one that is present does not stop the other from being
    // copied.
    Check(ReadAll(configDir + L"\\Brindlewick.db3") == setup.database, "[present] the missing database copied");
}

// What an interrupted copy leaves (the shipped file's first bytes) is
// removed; anything else under that name is someone else's and stays.
void LeftoverReplaced(Setup &setup, const std::wstring &configDir) {
    CreateDirectoryW(configDir.c_str(), nullptr);
    // The first half of the shipped file, a true prefix, as a copy cut short would leave it.
    WriteAll(configDir + L"\\Brindlewick.xml.tmp", setup.xml.substr(0, setup.xml.size() / 2));
    // Twice the database's length and all 'x', so neither its size nor its start can pass for a
    // partial copy.
    const std::string someoneElses(setup.database.size() * 2, 'x');
    WriteAll(configDir + L"\\Brindlewick.db3.tmp", someoneElses);
    setup.Start(configDir);
    Check(ReadAll(configDir + L"\\Brindlewick.xml") == setup.xml, "[leftover] Brindlewick.xml copied whole");
    Check(ReadAll(configDir + L"\\Brindlewick.db3") == setup.database, "[leftover] Brindlewick.db3 copied whole");
    Check(!Exists(configDir + L"\\Brindlewick.xml.tmp"), "[leftover] the partial copy is gone");
    Check(ReadAll(configDir + L"\\Brindlewick.db3.tmp") == someoneElses, "[leftover] someone else's file stays");
    // Three entries: the two copies and the foreign Brindlewick.db3.tmp. A second temporary file
    // would make four.
    Check(Names(configDir).size() == 3, "[leftover] nothing else left");
}

// A leftover folder under the temporary name moves the copy on to another name.
void LeftoverFolder(Setup &setup, const std::wstring &configDir) {
    CreateDirectoryW(configDir.c_str(), nullptr);
    CreateDirectoryW((configDir + L"\\Brindlewick.xml.tmp").c_str(), nullptr);
    setup.Start(configDir);
    Check(ReadAll(configDir + L"\\Brindlewick.xml") == setup.xml, "[leftover folder] Brindlewick.xml copied whole");
    // Three again: the language file, the database and the folder Brindlewick.xml.tmp, so the
    // other temporary name must be gone as well.
    Check(Names(configDir).size() == 3, "[leftover folder] the two files and the folder only");
}

// Links made by scripts/link-leftovers.sh: none is written through.
void LinkLeftovers(Setup &setup) {
    const char *unixPath = std::getenv("BRINDLEWICK_LINK_LEFTOVERS");
    if (!unixPath || !*unixPath) {
        std::printf("skip [links] BRINDLEWICK_LINK_LEFTOVERS is not set\n");
        return;
    }
    // Wine maps drive Z: to the Unix root, so /tmp/x becomes Z:/tmp/x.
    const std::wstring folder = L"Z:" + Widen(unixPath, CP_UTF8);
    const std::wstring outside = folder + L"\\outside";
    const std::string document = "someone else's document";
    for (const wchar_t *name : {L"link", L"dangling", L"folder-link"}) {
        const std::string label = "[" + Narrow(name) + " leftover] ";
        const std::wstring configDir = folder + L"\\" + name;
        setup.Start(configDir);
        Check(ReadAll(configDir + L"\\Brindlewick.xml") == setup.xml, label + "Brindlewick.xml copied whole");
        Check(ReadAll(configDir + L"\\Brindlewick.db3") == setup.database, label + "Brindlewick.db3 copied whole");
        // The contents show a write into the existing document, the count a new file created
        // beside it.
        Check(ReadAll(outside + L"\\document.txt") == document && Names(outside).size() == 1,
            label + "nothing written through the link");
    }
    // Wine shows no dangling link at all, so here the copy may take its
    // place; it must not create the file the link names.
    const std::wstring configDir = folder + L"\\dangling-data";
    setup.Start(configDir);
    Check(ReadAll(configDir + L"\\Brindlewick.db3") == setup.database, "[dangling data link] the database copied");
    // One entry, document.txt, as before; a second would be the file created through the link.
    Check(Names(outside).size() == 1, "[dangling data link] nothing written through it");
}

// Compares the number of entries before and after, so the folder may already hold something.
void ReadOnlyFolder(Setup &setup) {
    const char *unixPath = std::getenv("BRINDLEWICK_READ_ONLY_FOLDER");
    if (!unixPath || !*unixPath) {
        std::printf("skip [read-only] BRINDLEWICK_READ_ONLY_FOLDER is not set\n");
        return;
    }
    const std::wstring folder = L"Z:" + Widen(unixPath, CP_UTF8);
    const std::wstring probe = folder + L"\\probe";
    // Tries a real write, since permission bits do not hold back a user such as root. If it
    // succeeds the probe is deleted and the case skipped, because the check would then prove
    // nothing.
    if (WriteAll(probe, "x")) {
        DeleteFileW(probe.c_str());
        std::printf("skip [read-only] %s can be written after all\n", unixPath);
        return;
    }
    const size_t before = Names(folder).size();
    setup.Start(folder);
    Check(Names(folder).size() == before, "[read-only] nothing written into the folder");
}

// Covers a folder that does not exist, an empty answer and an unterminated one. The last two have
// no folder of their own to look into, so the places where a stray copy could land are recorded
// first and compared afterwards.
void NothingUsable(Setup &setup, const std::wstring &root) {
    const std::wstring missing = root + L"\\no-such-folder";
    setup.Start(missing);
    Check(!Exists(missing), "[missing folder] the folder is not created");

    wchar_t current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    const size_t before = Names(current).size();
    // An empty folder joined with \Brindlewick.xml names the root of the current drive. A file
    // that was there beforehand says nothing about the plug-in, so the check then passes.
    const bool rootHadXml = Exists(L"\\Brindlewick.xml");

    setup.Start(L"");
    Check(rootHadXml || !Exists(L"\\Brindlewick.xml"), "[empty answer] nothing copied to the drive's root");
    state.unterminated = true;
    // Called directly, because Start would switch the unterminated answer off before the call. The
    // flag is put back by hand for the cases that follow.
    setup.setInfo(NppData{setup.host, nullptr, nullptr});
    state.unterminated = false;
    Check(Names(current).size() == before, "[empty and unterminated answers] nothing copied to the working folder");
}

void SourceMissing(Setup &setup, const std::wstring &configDir) {
    const std::wstring shipped = setup.pluginFolder + L"\\Brindlewick.db3";
    const std::wstring aside = setup.pluginFolder + L"\\aside.db3";
    // Moved aside and not deleted, so that the same file can be put back at the end for later
    // cases.
    MoveFileW(shipped.c_str(), aside.c_str());
    CreateDirectoryW(configDir.c_str(), nullptr);
    setup.Start(configDir);
    // Exactly one entry: an empty or partial database, or its temporary file, would raise the
    // count.
    Check(Names(configDir).size() == 1 && Exists(configDir + L"\\Brindlewick.xml"),
        "[source missing] only the file that ships is copied, nothing half-written");
    MoveFileW(aside.c_str(), shipped.c_str());
}

}  // namespace

// Builds a plug-in folder under a temporary root, loads the DLL from there, runs the cases one
// after another and removes the root. Each case that starts from a folder of its own creates it
// under that root, so one case's files do not reach the next. Failures add up in the shared
// counter, which decides the exit status.
int main(int argc, char **argv) {
    const std::wstring dllDirectory = Widen(argc > 1 ? argv[1] : ".", CP_UTF8);
    wchar_t temporary[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temporary);
    // GetTempPathW ends its path with a backslash, so none is added; the process id keeps runs at
    // the same time apart.
    const std::wstring root = std::wstring(temporary) + L"brindlewick-first-run-" +
                              std::to_wstring(GetCurrentProcessId());
    // An earlier run with the same process id may have left files that would upset the entry
    // counts.
    RemoveTree(root);
    CreateDirectoryW(root.c_str(), nullptr);

    Setup setup = {};
    setup.pluginFolder = root + L"\\Brindlewick";
    setup.xml = "<?xml version=\"1.0\"?>\n<NotepadPlus><!-- shipped styles --></NotepadPlus>\n";
    // Differs from the light file in its text, so the dark mode check can tell which of the two
    // was installed.
    setup.darkXml = "<?xml version=\"1.0\"?>\n<NotepadPlus><!-- dark styles --></NotepadPlus>\n";
    // Several copy blocks long.
    for (int i = 0; setup.database.size() < 200 * 1024; ++i)
        setup.database += "row " + std::to_string(i) + "\n";
    CreateDirectoryW(setup.pluginFolder.c_str(), nullptr);
    // The DLL is copied next to the shipped files so that it runs from a folder laid out like an
    // installed plug-in. The chain stops at the first failure, and the library is then not loaded.
    const bool placed =
        CopyFileW((dllDirectory + L"\\Brindlewick.dll").c_str(), (setup.pluginFolder + L"\\Brindlewick.dll").c_str(),
            FALSE) &&
        WriteAll(setup.pluginFolder + L"\\Brindlewick.xml", setup.xml) &&
        WriteAll(setup.pluginFolder + L"\\Brindlewick.dark.xml", setup.darkXml) &&
        WriteAll(setup.pluginFolder + L"\\Brindlewick.db3", setup.database);
    HMODULE library = placed ? LoadLibraryW((setup.pluginFolder + L"\\Brindlewick.dll").c_str()) : nullptr;
    if (!library) {
        std::printf("FAIL Brindlewick.dll placed in %s and loaded (error %lu)\n", Narrow(setup.pluginFolder).c_str(),
            GetLastError());
        RemoveTree(root);
        return 1;
    }
    setup.setInfo = reinterpret_cast<SetInfoFn>(GetProcAddress(library, "setInfo"));
    GetFuncsArrayFn getFuncsArray = reinterpret_cast<GetFuncsArrayFn>(GetProcAddress(library, "getFuncsArray"));
    setup.host = MakeHostWindow();
    // GetProcAddress gives null for a missing export; the cases call setInfo without looking
    // again, so this has to come first.
    if (!setup.setInfo || !getFuncsArray || !setup.host) {
        std::printf("FAIL exports or host window missing\n");
        return 1;
    }

    CopiedIntoEmptyFolder(setup, root + L"\\config", "[missing] ");
    DarkPaletteInDarkMode(setup, root + L"\\dark");
    UsersFileLeftAlone(setup, root + L"\\present");
    LeftoverReplaced(setup, root + L"\\leftover");
    LeftoverFolder(setup, root + L"\\leftover-folder");
    LinkLeftovers(setup);
    // Joins a Latin letter with an umlaut and two Chinese characters, so a path narrowed to a
    // Western code page on the way would miss the folder.
    CopiedIntoEmptyFolder(setup, root + L"\\Konfigur\u00E4tion-\u914D\u7F6E", "[non-ASCII] ");
    ReadOnlyFolder(setup);
    NothingUsable(setup, root);
    SourceMissing(setup, root + L"\\source-missing");

    int count = 0;
    // Asks the second export after all the bad answers, showing that the library still responds.
    // The count is compared exactly, so adding or removing an entry of the array means changing
    // the 9.
    Check(getFuncsArray(&count) != nullptr && count == 9, "the plug-in goes on after every case");

    DestroyWindow(setup.host);
    // Unloaded before the tree is removed, because Windows does not delete the file of a loaded
    // DLL.
    FreeLibrary(library);
    RemoveTree(root);
    std::printf("%s: %d failure(s)\n", failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}
