// Where the reference database lives: "Brindlewick.db3" in the host's plug-in
// configuration directory, as the UTF-8 path SQLite opens.
#pragma once

#include <memory>

#include "platform/WinApi.h"

// The directory converted whole to UTF-8, then a backslash and the file name.
// Null, so that no database is opened, when the directory is empty or has no
// terminator within its bufferSize characters: the file name alone would
// name a file at the root of the current drive.
std::unique_ptr<char[]> ReferenceDatabasePath(const WCHAR *configDir, int bufferSize);
