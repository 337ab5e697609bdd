/*
 * Puts the language file and the database shipped beside the library into the host's configuration
 * folder. InstallDataFiles looks up both folders and the palette, copies what is missing and then
 * upgrades what is installed. Both steps pick the shipped language file through the same helper,
 * so they agree on the palette. An empty folder name makes either step do nothing, so a failed
 * lookup changes no file.
 */
#include "plugin/FirstRunInstall.h"

#include <memory>

#include "platform/EditorView.h"
#include "plugin/DatabaseUpgrade.h"
#include "plugin/LanguageFileUpgrade.h"
#include "plugin/PluginContext.h"
#include "plugin/WholeFileWrite.h"

// Has to be set before InstallDataFiles runs: for a null module, GetModuleFileNameW names the
// running program's file, and the shipped files would be sought in that program's folder.
HMODULE libraryModule = nullptr;

// The order matters: the code below takes index 0 as the language file and index 1 as the
// database.
const WCHAR *const dataFileNames[2] = {WIDE_TEXT("Brindlewick.xml"), WIDE_TEXT("Brindlewick.db3")};
const WCHAR darkLanguageFileName[] = WIDE_TEXT("Brindlewick.dark.xml");

namespace {

// Long enough for the long folder names Windows allows beyond MAX_PATH.
const DWORD moduleNameSize = 32768;

// A link counts as there, whether or not it leads anywhere: the name is taken.
bool Exists(const WideText &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The shipped language file in the palette asked for: the dark one when it
// is there, else the light one.
WideText ShippedLanguageFile(const WideText &fromFolder, Palette palette) {
    if (palette == Palette::Dark) {
        const WideText dark = InFolder(fromFolder, darkLanguageFileName);
        if (Exists(dark))
            return dark;
    }
    return InFolder(fromFolder, dataFileNames[0]);
}

}  // namespace

WideText ModuleFolder(HMODULE module) {
    std::unique_ptr<WCHAR[]> name(new WCHAR[moduleNameSize]());
    const DWORD length = GetModuleFileNameW(module, name.get(), moduleNameSize);
    // A name that filled the buffer was cut off.
    if (length == 0 || length >= moduleNameSize)
        return WideText();
    WideText path(name.get(), length);
    // Either separator ends the folder, so C:\a/b.dll gives C:\a. A name without one has no folder
    // to give.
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
        // This compares pointers, not text. It works because name is read from dataFileNames
        // itself, so only the first entry takes the palette into account.
        FileBytes source(name == dataFileNames[0] ? ShippedLanguageFile(fromFolder, palette)
                                                  : InFolder(fromFolder, name));
        if (WriteWholeFile(source, target, ExistingTarget::Keep))
            ++copied;
    }
    return copied;
}

int UpgradeInstalledDataFiles(const WideText &fromFolder, const WideText &toFolder, Palette palette) {
    if (fromFolder.empty() || toFolder.empty())
        return 0;
    int upgraded = 0;
    if (UpdateLanguageFile(ShippedLanguageFile(fromFolder, palette), InFolder(toFolder, dataFileNames[0])))
        ++upgraded;
    // Tried whatever came of the language file, so the answer can be 0, 1 or 2.
    if (UpgradeDatabase(InFolder(fromFolder, dataFileNames[1]), InFolder(toFolder, dataFileNames[1])))
        ++upgraded;
    return upgraded;
}

void InstallDataFiles(HWND host) {
    const WideText fromFolder = ModuleFolder(libraryModule), toFolder = HostConfigFolder(host);
    const Palette palette = EditorPalette(host);
    // Copying comes first, so the upgrade finds files in place even on a first run. A database
    // just copied has the shipped version and is not replaced again.
    CopyMissingDataFiles(fromFolder, toFolder, palette);
    UpgradeInstalledDataFiles(fromFolder, toFolder, palette);
}
