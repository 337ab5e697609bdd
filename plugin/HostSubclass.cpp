/*
 * Forwards the subclassed host window's messages to the procedure saved in previousHostWndProc,
 * and exchanges window procedures both to install that forwarding and to undo it. The caller keeps
 * what ReplaceHostWndProc returns; hostIsUnicode picks the wide or 8-bit call in both functions.
 */
#include "plugin/HostSubclass.h"

#include "plugin/PluginObjects.h"

// Never hands a message to itself, and lets nothing escape into the host's
// message loop.
LRESULT CALLBACK PassThroughWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // With nothing saved there is no procedure to call, and with this one saved the call would
    // recurse without end.
    if (!previousHostWndProc || previousHostWndProc == PassThroughWndProc)
        return 0;
    try {
        if (hostIsUnicode)
            return CallWindowProcW(previousHostWndProc, window, message, wParam, lParam);
        return CallWindowProcA(previousHostWndProc, window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

WNDPROC ReplaceHostWndProc(HWND window, WNDPROC procedure) {
    const LONG_PTR value = reinterpret_cast<LONG_PTR>(procedure);
#if defined(_WIN64)
    const LONG_PTR old = hostIsUnicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                       : SetWindowLongPtrA(window, GWLP_WNDPROC, value);
#elif defined(_WIN32)
    const LONG old = hostIsUnicode ? SetWindowLongW(window, GWL_WNDPROC, static_cast<LONG>(value))
                                   : SetWindowLongA(window, GWL_WNDPROC, static_cast<LONG>(value));
#else
    const LONG_PTR old = hostIsUnicode ? SetWindowLongW(window, GWL_WNDPROC, value)
                                       : SetWindowLongA(window, GWL_WNDPROC, value);
#endif
    // A failed exchange yields 0, which reaches the caller as a null procedure.
    return reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(old));
}
