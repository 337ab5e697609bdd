// The host window is subclassed with a procedure that only passes messages on
// to the one it replaced.
#pragma once

#include "platform/WinApi.h"

#if !defined(_WIN32) && !defined(CALLBACK)
#define CALLBACK
#endif

// Hands every message to previousHostWndProc, with the wide or 8-bit call as
// the host window is a Unicode window or not.
LRESULT CALLBACK PassThroughWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Installs procedure as the window's procedure and answers the one it replaces.
WNDPROC ReplaceHostWndProc(HWND window, WNDPROC procedure);
