// The few Windows functions and types the plug-in uses. On Windows they are the
// system's own; elsewhere a small stand-in lets any host on that system drive
// the library: a window handle points to an object whose first member is its
// window procedure.
#pragma once

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Wide texts are UTF-16 on every build.
#define WIDE_TEXT(text) L##text

#else

#include <cstdint>

typedef void *HWND;
typedef void *HINSTANCE;
typedef unsigned int UINT;
typedef unsigned long DWORD;
typedef int BOOL;
typedef long LONG;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef char16_t WCHAR;
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void *HANDLE;
typedef void *HMODULE;

#define WIDE_TEXT(text) u##text

enum : int {
    GWL_WNDPROC = -4,
    CP_UTF8 = 65001,
    MB_OK = 0,
    IDOK = 1,
    CREATE_NEW = 1,
    CREATE_ALWAYS = 2,
    MOVEFILE_REPLACE_EXISTING = 1,
    OPEN_EXISTING = 3,
    FILE_SHARE_READ = 1,
    FILE_ATTRIBUTE_DIRECTORY = 0x10,
    FILE_ATTRIBUTE_NORMAL = 0x80,
    FILE_ATTRIBUTE_REPARSE_POINT = 0x400,
};
enum : DWORD {
    GENERIC_READ = 0x80000000u,
    GENERIC_WRITE = 0x40000000u,
    INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu,
};
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// A span of time in units of 100 nanoseconds, split into two halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value);
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindowUnicode(HWND window);
// Shows nothing; the boxes asked for are counted, and the last text kept,
// for the tests to see what a user would have been told.
int MessageBoxW(HWND owner, const WCHAR *text, const WCHAR *caption, UINT type);
int StandInMessageBoxCount();
const WCHAR *StandInLastMessageBoxText();
// Lower- or upper-cases a zero-terminated text in place, as code page 1252 does.
char *CharLowerA(char *text);
char *CharUpperA(char *text);
// Only code page 65001 (UTF-8) is supported; flags, default char and its flag are ignored.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR *wide, int wideLength, char *bytes,
                        int byteLength, const char *defaultChar, BOOL *usedDefaultChar);

// Files. Names are UTF-16 and are opened as their UTF-8 form, with this
// system's own separators. A module handle is any address inside the module
// (the library entry keeps the address of one of its own variables); its file
// name is the library, or the program for an address in the program. Security
// attributes, overlapped records and templates must be null; a file is created
// readable and writable by everyone the process's umask allows. Links behave
// as Windows's symbolic links do: opening and creating with CREATE_ALWAYS go
// through them, CREATE_NEW fails on any name that is taken (a dangling link
// too), a link's attributes are its own (FILE_ATTRIBUTE_REPARSE_POINT, with
// FILE_ATTRIBUTE_DIRECTORY for one that leads to a folder), and deleting a
// link to a file removes the link, never its target; a folder, or a link to
// one, cannot be deleted. A folder cannot be opened as a file. Running out of
// memory makes a call fail, as any other failure does; nothing is thrown.
DWORD GetModuleFileNameW(HMODULE module, WCHAR *name, DWORD size);
DWORD GetFileAttributesW(const WCHAR *name);
HANDLE CreateFileW(const WCHAR *name, DWORD access, DWORD shareMode, void *security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void *buffer, DWORD size, DWORD *read, void *overlapped);
BOOL WriteFile(HANDLE file, const void *buffer, DWORD size, DWORD *written, void *overlapped);
BOOL CloseHandle(HANDLE handle);
BOOL DeleteFileW(const WCHAR *name);
// Fails, changing nothing, when the new name exists.
BOOL MoveFileW(const WCHAR *existingName, const WCHAR *newName);
// Only MOVEFILE_REPLACE_EXISTING: the new name, a link included, is replaced.
BOOL MoveFileExW(const WCHAR *existingName, const WCHAR *newName, DWORD flags);

// Time. The current thread's handle stands for the calling thread wherever it
// is passed; only the calling thread's times can be asked. Its kernel and
// user times are the processor time it has spent, together, since it
// started; creation and exit times are zero.
HANDLE GetCurrentThread();
BOOL GetThreadTimes(HANDLE thread, FILETIME *creation, FILETIME *exit, FILETIME *kernel, FILETIME *user);

#endif
