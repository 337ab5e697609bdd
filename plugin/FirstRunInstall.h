// The host refuses a lexer plug-in whose Brindlewick.xml is not in its plug-in
// configuration folder, yet an install through its plug-in manager unpacks
// the release into the plug-in's own folder only. So on every start the two
// data files shipped beside the library are copied into the configuration
// folder when they are missing there. A file already there is the user's: an
// upgrade brings only the shipped data into it (the keyword sets of the
// language file, a database older than the shipped one) and keeps the rest.
#pragma once

#include "platform/WinApi.h"
#include "plugin/FolderPath.h"

// The library's own module, kept by the library entry.
extern HMODULE libraryModule;

// The files copied, in this order.
extern const WCHAR *const dataFileNames[2];
// Shipped beside the first (the language file) in colours for dark pages, and
// copied under the first's name when the editor shows a dark page.
extern const WCHAR darkLanguageFileName[];

enum class Palette { Light, Dark };

// Setup's one step: the host's configuration folder, the library's own
// folder and the editor's palette are looked up, then the missing files are
// copied and the installed ones upgraded. Shows nothing and reports nothing;
// whatever cannot be copied stays missing, whatever cannot be upgraded stays
// as it was.
void InstallDataFiles(HWND host);

// The parts of that step, for tests.
// The folder of the module's file (no separator at the end), or empty.
WideText ModuleFolder(HMODULE module);
// The host's answer to NPPM_GETPLUGINSCONFIGDIR, or empty when the answer is
// empty or fills the buffer without a terminator (a cut-off folder name would
// name some other folder).
WideText HostConfigFolder(HWND host);
// The palette of the language file to install: dark when the editor shows a
// dark page.
Palette EditorPalette(HWND host);
// Copies each data file that exists in fromFolder and is missing in toFolder,
// through a temporary file in toFolder that is renamed into place only when it
// is complete. In the dark palette the language file is the dark one, or the
// light one when the dark one is not there. Answers how many files were copied.
int CopyMissingDataFiles(const WideText &fromFolder, const WideText &toFolder, Palette palette = Palette::Light);
// Brings the installed files in toFolder up to the shipped ones in fromFolder
// (UpdateLanguageFile, UpgradeDatabase). Answers how many files changed.
int UpgradeInstalledDataFiles(const WideText &fromFolder, const WideText &toFolder,
    Palette palette = Palette::Light);
