#include "plugin/ReferencePath.h"

#include <cstring>

namespace {

const char databaseFileName[] = "\\Brindlewick.db3";
// Room kept after the converted directory for the file name.
const int fileNameRoom = 50;
const size_t fileNameLimit = 20;

}  // namespace

std::unique_ptr<char[]> ReferenceDatabasePath(const WCHAR *configDir) {
    // Measured first: a non-ASCII directory takes more UTF-8 bytes than wide characters.
    int length = WideCharToMultiByte(CP_UTF8, 0, configDir, -1, nullptr, 0, nullptr, nullptr);
    if (length < 0)
        length = 0;
    std::unique_ptr<char[]> path(new char[length + fileNameRoom]());
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, configDir, -1, path.get(), length, nullptr, nullptr);
    std::strncat(path.get(), databaseFileName, fileNameLimit);
    return path;
}
