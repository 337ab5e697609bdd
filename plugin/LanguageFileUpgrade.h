// An upgrade brings new keyword sets into the installed language file, which
// holds the user's styles as well: the host's Style Configurator writes every
// colour, font and the user's own words of a set (a WordsStyle's text) into
// it. Only the shipped data is brought in: each Keywords element of the
// shipped language, the keyword class of each shipped style, and a style the
// installed file lacks. Everything else stays as the user left it.
#pragma once

#include <string>

#include "plugin/FolderPath.h"

// The installed file's bytes with the shipped keyword sets brought in, in
// the installed file's encoding, byte-order mark and line ends. False, and
// upgraded untouched, when nothing needs to change or either file cannot be
// parsed or holds no language of the shipped file's name.
bool UpgradedLanguageText(const std::string &installed, const std::string &shipped, std::string &upgraded);

// Beside the installed file, what it held before the plug-in first changed it.
extern const WCHAR languageBackupSuffix[];

// Rewrites the installed file as UpgradedLanguageText says, whole or not at
// all, once a backup of it is there (a file already under the backup's name
// is kept as it is). True when the file was rewritten; otherwise it is as it was.
bool UpdateLanguageFile(const WideText &shipped, const WideText &installed);
