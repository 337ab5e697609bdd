// Paths of the files the plug-in keeps in a folder: the configuration folder
// the host names, and the library's own folder.
#pragma once

#include <string>

#include "platform/WinApi.h"

typedef std::basic_string<WCHAR> WideText;

// What a file is written under before it is renamed into place.
extern const WCHAR temporarySuffix[];

bool IsPathSeparator(WCHAR c);
// The name in the folder, with one separator between them (none after an empty folder).
WideText InFolder(const WideText &folder, const WCHAR *name);
// The path as UTF-8, as SQLite opens it; empty when it cannot be converted.
std::string Utf8Path(const WideText &path);
