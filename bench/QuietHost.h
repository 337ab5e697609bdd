// The editor as the benchmarks need it: a host window and one view that
// answer from a document, so that the plug-in's handlers can be timed on
// their own.
#pragma once

#include "platform/NppInterface.h"
#include "tests/support/MemoryDocument.h"

// Answers the editor messages from the document, records nothing and changes
// nothing but a few counts, so that every call does the same work and the
// host itself costs next to nothing and allocates nothing. What the editor
// would keep track of (the caret, an open call tip) the benchmark sets.
class QuietHost {
public:
    MemoryDocument document;
    // The view's document's lexer, which the assistant asks for the document
    // and which styles again the range SCI_COLOURISE names.
    ILexer *lexer = nullptr;
    int caret = 0;
    int bufferId = 1;
    // No list is ever open, so that each call does the whole analysis; a
    // call tip is open only where the benchmark says so.
    bool tipActive = false;
    int tipPosition = 0;

    // What the handlers asked the editor to show or change.
    int listsShown = 0;
    int fills = 0;
    int highlights = 0;
    int inserts = 0;

    QuietHost() : hostWindow{&Procedure, this, true}, view{&Procedure, this, false} {}

    NppData Data() { return NppData{&hostWindow, &view, &view}; }
    HWND View() { return &view; }

private:
    struct WindowObject {
        WNDPROC procedure;
        QuietHost *owner;
        bool isHost;
    };

    static LRESULT Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT AnswerHost(UINT message, LPARAM lParam);
    LRESULT AnswerView(UINT message, WPARAM wParam, LPARAM lParam);

    WindowObject hostWindow;
    WindowObject view;
};
