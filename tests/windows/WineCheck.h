// What the Wine check programs share: one printed line per check and a count
// of the failed ones that decides the exit status, names between the code
// pages and the wide API, and loading the DLL from a directory.
//
// Header-only: every tests/windows/*.cpp is a program of its own, and only
// .cpp files there become programs.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

inline int failures = 0;

inline void Check(bool ok, const std::string &what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok)
        ++failures;
}

// Text of the given code page as a wide name.
inline std::wstring Widen(const std::string &text, UINT codePage) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

// A wide name as UTF-8, for the printed lines.
inline std::string Narrow(const std::wstring &wide) {
    char buffer[MAX_PATH * 4] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

// A hidden top-level window of a class of its own, standing for the
// editor's main window: its procedure answers what the plug-in asks.
inline HWND MakeHostWindow(WNDPROC procedure, const wchar_t *className) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
        windowClass.hInstance, nullptr);
}

// DIRECTORY\Brindlewick.dll as the editing component's loader takes it, or
// null once the failure is printed.
inline HMODULE LoadBrindlewick(const std::string &directory) {
    const std::string path = directory + "\\Brindlewick.dll";
    HMODULE dll = LoadLibraryA(path.c_str());
    if (!dll)
        std::printf("FAIL LoadLibrary(%s): error %lu\n", path.c_str(), GetLastError());
    return dll;
}

// Unloading is a check of its own; then the verdict line and the exit status.
inline int FreeAndReport(HMODULE dll) {
    Check(FreeLibrary(dll) != 0, "FreeLibrary");
    if (failures)
        std::printf("%d check(s) failed\n", failures);
    else
        std::printf("all checks hold\n");
    return failures ? 1 : 0;
}
