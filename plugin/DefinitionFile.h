// The file that defines a component or custom tag a page names: found in
// the page's folder, and the place of the definition in it.
#pragma once

#include <string>
#include <vector>

#include "plugin/FolderPath.h"

// The parts (UTF-8 file and folder names, as DefinitionFileParts gives
// them) below the folder; empty without a folder, without parts, or for a
// part that is not valid UTF-8.
WideText DefinitionFilePath(const WideText &folder, const std::vector<std::string> &parts);

// Whether a file (not a folder) has that path.
bool IsExistingFile(const WideText &path);

// Where the component or interface the file declares begins, as the editor
// counts positions once it has opened it (a UTF-8 byte order mark is not
// part of the text); 0 for a file that declares none.
int DeclarationPositionInFile(const WideText &path);
