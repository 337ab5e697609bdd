#include "plugin/ReferencePath.h"

#include <cstring>

namespace {

const char databaseFileName[] = "\\Brindlewick.db3";
// Room kept after the converted directory for the file name.
const int fileNameRoom = 50;
const size_t fileNameLimit = 20;

}  // namespace

std::unique_ptr<char[]> ReferenceDatabasePath(const WCHAR *configDir, int bufferSize) {
    if (!configDir || bufferSize <= 0 || configDir[0] == 0)
        return nullptr;
    int wideLength = 0;
    while (wideLength < bufferSize && configDir[wideLength])
        ++wideLength;
    if (wideLength == bufferSize)
        return nullptr;
    // Measured first: a non-ASCII directory takes more UTF-8 bytes than wide characters.
    const int length = WideCharToMultiByte(CP_UTF8, 0, configDir, wideLength + 1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return nullptr;
    std::unique_ptr<char[]> path(new char[length + fileNameRoom]());
    if (WideCharToMultiByte(CP_UTF8, 0, configDir, wideLength + 1, path.get(), length, nullptr, nullptr) != length)
        return nullptr;
    path[length - 1] = '\0';
    std::strncat(path.get(), databaseFileName, fileNameLimit);
    return path;
}
