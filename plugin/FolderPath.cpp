/*
 * Joins folder and file names, and converts finished paths to UTF-8.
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
    // On Windows, C:\a with x.xml gives C:\a\x.xml, while C:/a/ gives C:/a/x.xml.
    if (!path.empty() && !IsPathSeparator(path.back()))
        path += separator;
    return path + name;
}

std::string Utf8Path(const WideText &path) {
    if (path.empty())
        return std::string();
    const int wideLength = static_cast<int>(path.size());
    // The first call only measures. The length passed leaves out the terminating zero, so the
    // result has none either, and the second call must return the same count.
    const int length = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string utf8(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, path.c_str(), wideLength, &utf8[0], length, nullptr, nullptr) != length)
        return std::string();
    return utf8;
}
