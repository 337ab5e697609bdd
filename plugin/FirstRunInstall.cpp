#include "plugin/FirstRunInstall.h"

#include <cstring>
#include <memory>

#include "platform/EditorView.h"
#include "plugin/PluginContext.h"
#include "plugin/TemporaryFile.h"

HMODULE libraryModule = nullptr;

const WCHAR *const dataFileNames[2] = {WIDE_TEXT("Brindlewick.xml"), WIDE_TEXT("Brindlewick.db3")};
const WCHAR darkLanguageFileName[] = WIDE_TEXT("Brindlewick.dark.xml");

namespace {

// Long enough for the long folder names Windows allows beyond MAX_PATH.
const DWORD moduleNameSize = 32768;
const DWORD copyBlockSize = 64 * 1024;

// A link counts as there, whether or not it leads anywhere: the name is taken.
bool Exists(const WideText &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether the file named leftover holds some of source's first bytes and
// nothing else: what an interrupted copy leaves.
bool IsPartialCopy(const WideText &leftover, const WideText &source, char *block) {
    HANDLE left = CreateFileW(leftover.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (left == INVALID_HANDLE_VALUE)
        return false;
    HANDLE shipped = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (shipped == INVALID_HANDLE_VALUE) {
        CloseHandle(left);
        return false;
    }
    char *const other = block + copyBlockSize;
    bool partial = false;
    for (;;) {
        DWORD got = 0, expected = 0;
        if (!ReadFile(left, block, copyBlockSize, &got, nullptr)) {
            partial = false;
            break;
        }
        if (got == 0)
            break;
        if (!ReadFile(shipped, other, got, &expected, nullptr) || expected != got ||
            std::memcmp(block, other, got) != 0) {
            partial = false;
            break;
        }
        partial = true;
    }
    CloseHandle(left);
    CloseHandle(shipped);
    return partial;
}

// A leftover of a copy of source, compared block by block.
class PartialCopyRule : public LeftoverRule {
public:
    PartialCopyRule(const WideText &source, char *block) : source(source), block(block) {}
    bool IsOurLeftover(const WideText &name) override { return IsPartialCopy(name, source, block); }

private:
    const WideText &source;
    char *block;
};

bool CopyBlocks(HANDLE in, HANDLE out, char *block) {
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, block, copyBlockSize, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        DWORD put = 0;
        if (!WriteFile(out, block, got, &put, nullptr) || put != got)
            return false;
    }
}

// Source to a new temporary file, renamed to target when whole; on failure
// nothing is left. Everything that allocates is done before the first file is
// opened, so running out of memory cannot leave a handle open or a file behind.
bool CopyFileInto(const WideText &source, const WideText &target) {
    // Two blocks: a leftover is compared with the shipped file block by block.
    std::unique_ptr<char[]> block(new char[2 * copyBlockSize]);
    WideText temporaries[temporaryNameCount];
    TemporaryNames(target, temporaries);
    HANDLE in = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return false;
    int used = 0;
    PartialCopyRule rule(source, block.get());
    HANDLE out = CreateTemporary(temporaries, rule, used);
    if (out == INVALID_HANDLE_VALUE) {
        CloseHandle(in);
        return false;
    }
    bool ok = CopyBlocks(in, out, block.get());
    CloseHandle(in);
    // Closing writes what is still buffered, so it can fail on a full disk too.
    if (!CloseHandle(out))
        ok = false;
    // The rename never replaces: a file that appeared meanwhile is kept.
    if (ok && MoveFileW(temporaries[used].c_str(), target.c_str()))
        return true;
    DeleteFileW(temporaries[used].c_str());
    return false;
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

Palette EditorPalette(HWND host) {
    return HostWindow(host, nullptr, nullptr).ShowsDarkPage() ? Palette::Dark : Palette::Light;
}

int CopyMissingDataFiles(const WideText &fromFolder, const WideText &toFolder, Palette palette) {
    if (fromFolder.empty() || toFolder.empty())
        return 0;
    int copied = 0;
    for (const WCHAR *name : dataFileNames) {
        const WideText target = InFolder(toFolder, name);
        if (Exists(target))
            continue;
        WideText source = InFolder(fromFolder, name);
        if (name == dataFileNames[0] && palette == Palette::Dark) {
            const WideText dark = InFolder(fromFolder, darkLanguageFileName);
            if (Exists(dark))
                source = dark;
        }
        if (CopyFileInto(source, target))
            ++copied;
    }
    return copied;
}

void InstallMissingDataFiles(HWND host) {
    CopyMissingDataFiles(ModuleFolder(libraryModule), HostConfigFolder(host), EditorPalette(host));
}
