// Where the reference database lives: "Brindlewick.db3" in the host's plug-in
// configuration directory, as the UTF-8 path SQLite opens.
#pragma once

#include <memory>

#include "platform/WinApi.h"

// The directory converted whole to UTF-8, then a backslash and the file name.
// An empty directory gives only the backslash and the file name.
std::unique_ptr<char[]> ReferenceDatabasePath(const WCHAR *configDir);
