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

#define WIDE_TEXT(text) u##text

enum : int {
    GWL_WNDPROC = -4,
    CP_UTF8 = 65001,
    MB_OK = 0,
    IDOK = 1,
};

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value);
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindowUnicode(HWND window);
int MessageBoxW(HWND owner, const WCHAR *text, const WCHAR *caption, UINT type);
// Lower- or upper-cases a zero-terminated text in place, as code page 1252 does.
char *CharLowerA(char *text);
char *CharUpperA(char *text);
// Only code page 65001 (UTF-8) is supported; flags, default char and its flag are ignored.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR *wide, int wideLength, char *bytes,
                        int byteLength, const char *defaultChar, BOOL *usedDefaultChar);

#endif
