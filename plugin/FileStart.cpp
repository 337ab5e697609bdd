/*
 * Reads the head of a file by repeated ReadFile calls, until the file ends or one byte more than
 * the limit has arrived.
 */
#include "plugin/FileStart.h"

bool ReadFileStart(const WideText &path, size_t limit, std::string &bytes) {
    bytes.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    try {
        bytes.resize(limit + 1);
        size_t length = 0;
        for (;;) {
            DWORD got = 0;
            // A call may deliver less than asked, so the next one continues behind the bytes
            // already there.
            if (!ReadFile(file, &bytes[length], static_cast<DWORD>(limit + 1 - length), &got, nullptr)) {
                ok = false;
                break;
            }
            length += got;
            if (got == 0 || length > limit)
                break;
        }
        bytes.resize(ok ? length : 0);
    } catch (...) {
        // resize can throw, and nothing else would close the handle.
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
    return ok;
}
