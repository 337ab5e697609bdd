// Files as the Wine checks set them up and look at them afterwards, through
// the system's own functions.
//
// Header-only, as WineCheck.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// True for folders as well as files.
inline bool Exists(const std::wstring &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Replaces an existing file; true only when the full length was written and the handle closed
// without error.
inline bool WriteAll(const std::wstring &path, const std::string &contents) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                    written == contents.size();
    // CloseHandle stands first so that a failed write still releases the file.
    return CloseHandle(file) && ok;
}

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// string.
inline std::string ReadAll(const std::wstring &path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<unreadable>";
    std::string contents;
    char block[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so got is what ends the loop.
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        contents.append(block, got);
    CloseHandle(file);
    return contents;
}

// The names in a folder, "." and ".." left out.
inline std::vector<std::wstring> Names(const std::wstring &folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Deletes depth first, because RemoveDirectoryW takes only empty folders. Names returns a finished
// list with its search closed, so nothing is deleted during a listing. A folder that does not
// exist gives an empty list.
inline void RemoveTree(const std::wstring &folder) {
    for (const std::wstring &name : Names(folder)) {
        const std::wstring path = folder + L"\\" + name;
        if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}
