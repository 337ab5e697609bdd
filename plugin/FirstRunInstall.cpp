#include "plugin/FirstRunInstall.h"

#include <memory>

#include "platform/EditorView.h"
#include "plugin/PluginContext.h"

HMODULE libraryModule = nullptr;

const WCHAR *const dataFileNames[2] = {WIDE_TEXT("Brindlewick.xml"), WIDE_TEXT("Brindlewick.db3")};

namespace {

#if defined(_WIN32)
const WCHAR separator = WIDE_TEXT('\\');
#else
const WCHAR separator = WIDE_TEXT('/');
#endif
const WCHAR temporarySuffix[] = WIDE_TEXT(".tmp");
// Long enough for the long folder names Windows allows beyond MAX_PATH.
const DWORD moduleNameSize = 32768;
const DWORD copyBlockSize = 64 * 1024;

bool IsSeparator(WCHAR c) {
    return c == WIDE_TEXT('\\') || c == WIDE_TEXT('/');
}

WideText InFolder(const WideText &folder, const WCHAR *name) {
    WideText path = folder;
    if (!path.empty() && !IsSeparator(path.back()))
        path += separator;
    return path + name;
}

bool Exists(const WideText &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Source to destination, the whole file or failure; the destination is left
// for the caller to remove on failure.
bool CopyContents(const WideText &source, const WideText &destination) {
    HANDLE in = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return false;
    // No sharing: a second editor starting at the same moment gives up instead
    // of writing into the same temporary file.
    HANDLE out = CreateFileW(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        CloseHandle(in);
        return false;
    }
    std::unique_ptr<char[]> block(new char[copyBlockSize]);
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, block.get(), copyBlockSize, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        DWORD put = 0;
        if (!WriteFile(out, block.get(), got, &put, nullptr) || put != got) {
            ok = false;
            break;
        }
    }
    CloseHandle(in);
    // Closing writes what is still buffered, so it can fail on a full disk too.
    if (!CloseHandle(out))
        ok = false;
    return ok;
}

}  // namespace

WideText ModuleFolder(HMODULE module) {
    std::unique_ptr<WCHAR[]> name(new WCHAR[moduleNameSize]());
    const DWORD length = GetModuleFileNameW(module, name.get(), moduleNameSize);
    // A name that filled the buffer was cut off.
    if (length == 0 || length >= moduleNameSize)
        return WideText();
    WideText path(name.get(), length);
    const size_t last = path.find_last_of(WIDE_TEXT("\\/"));
    return last == WideText::npos ? WideText() : path.substr(0, last);
}

WideText HostConfigFolder(HWND host) {
    WCHAR answer[PluginContext::configDirSize] = {};
    HostWindow(host, nullptr, nullptr).GetPluginsConfigDir(answer, PluginContext::configDirSize);
    return WideText(answer);
}

int CopyMissingDataFiles(const WideText &fromFolder, const WideText &toFolder) {
    if (fromFolder.empty() || toFolder.empty())
        return 0;
    int copied = 0;
    for (const WCHAR *name : dataFileNames) {
        const WideText target = InFolder(toFolder, name);
        if (Exists(target))
            continue;
        const WideText source = InFolder(fromFolder, name);
        // A leftover of an interrupted copy is overwritten: it was never the user's.
        const WideText temporary = target + temporarySuffix;
        if (CopyContents(source, temporary) && MoveFileW(temporary.c_str(), target.c_str()))
            ++copied;
        else
            DeleteFileW(temporary.c_str());
    }
    return copied;
}

void InstallMissingDataFiles(HWND host) {
    CopyMissingDataFiles(ModuleFolder(libraryModule), HostConfigFolder(host));
}
