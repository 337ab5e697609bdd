// Window handles of the host and its editing views, with one operation per
// message the plug-in sends.
#pragma once

#include "platform/NppInterface.h"

class EditorView {
public:
    HWND handle = nullptr;

    EditorView() = default;
    explicit EditorView(HWND handle) : handle(handle) {}

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    int GetCharAt(int position) const;
    int GetCurrentPos() const;
    int GetStyleAt(int position) const;
    int GetLineState(int line) const;
    void AutoCShow(int typedLength, const char *list) const;
    bool AutoCActive() const;
    // Where the open list started: the caret when it was shown.
    int AutoCPosStart() const;
    void AutoCSetSeparator(int separator) const;
    int AutoCGetSeparator() const;
    void AutoCSetIgnoreCase(bool ignoreCase) const;
    int LineFromPosition(int position) const;
};

class HostWindow : public EditorView {
public:
    HWND scintillaMain = nullptr;
    HWND scintillaSecond = nullptr;

    HostWindow() = default;
    HostWindow(HWND host, HWND main, HWND second) : EditorView(host), scintillaMain(main), scintillaSecond(second) {}

    // The view that has the focus: the main one when the host answers 0.
    EditorView GetCurrentScintilla() const;
    // Always terminated; empty when the host does not answer or its answer
    // has no terminator within size characters.
    void GetPluginsConfigDir(WCHAR *buffer, int size) const;
    // Whether the editor shows a dark page: it says it is in dark mode, or
    // (editors before the dark mode question, which answer it 0) its default
    // background is dark. An editor that answers neither is taken as light.
    bool ShowsDarkPage() const;
};
