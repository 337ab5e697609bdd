/*
 * Joins a folder and a file name, adding the platform's own separator only when the folder does
 * not already end in either kind of slash.
 */
#include "plugin/FolderPath.h"

const WCHAR temporarySuffix[] = WIDE_TEXT(".tmp");

namespace {

#if defined(_WIN32)
const WCHAR separator = WIDE_TEXT('\\');
#else
const WCHAR separator = WIDE_TEXT('/');
#endif

}  // namespace

bool IsPathSeparator(WCHAR c) {
    return c == WIDE_TEXT('\\') || c == WIDE_TEXT('/');
}

WideText InFolder(const WideText &folder, const WCHAR *name) {
    WideText path = folder;
    // An empty folder gives the bare name, not a path from the root.
    if (!path.empty() && !IsPathSeparator(path.back()))
        path += separator;
    return path + name;
}
