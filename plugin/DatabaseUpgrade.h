// An upgrade brings a newer reference database: the installed one is
// replaced by the shipped one when the installed one's data version is
// older. A database whose version is the same, newer or cannot be read is
// the user's on purpose (or not ours to judge) and stays as it is. This runs
// before the plug-in opens the database.
#pragma once

#include "plugin/FolderPath.h"

// True when the installed file was replaced; on any failure it stays as it was.
bool UpgradeDatabase(const WideText &shipped, const WideText &installed);
