// A file's first bytes, read through the system's file functions.
#pragma once

#include <cstddef>
#include <string>

#include "plugin/FolderPath.h"

// Up to limit + 1 bytes of the file into bytes, so that a caller sees
// whether the file is longer than limit. false, with bytes empty, when it
// cannot be opened or read.
bool ReadFileStart(const WideText &path, size_t limit, std::string &bytes);
