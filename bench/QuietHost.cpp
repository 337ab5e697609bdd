/*
 * Routes a message sent to either fake window handle to the QuietHost that owns it, which answers
 * from its document and fields. Requests to insert, mark or show something only raise a counter,
 * so the text stays the same between timed calls; restyling alone does real work, through the
 * lexer.
 */
#include "bench/QuietHost.h"

#include "tests/support/FakeHost.h"

// The handle is itself the address of a WindowObject, so only handles from Data() or View() may
// arrive here.
LRESULT QuietHost::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject *window = static_cast<WindowObject *>(handle);
    return window->isHost ? window->owner->AnswerHost(message, lParam)
                          : window->owner->AnswerView(message, wParam, lParam);
}

LRESULT QuietHost::AnswerHost(UINT message, LPARAM lParam) {
    // The view number goes out through lParam; the return value stays 0.
    if (message == NPPM_GETCURRENTSCINTILLA && lParam)
        *reinterpret_cast<int *>(lParam) = 0;
    return message == NPPM_GETCURRENTBUFFERID ? bufferId : 0;
}

LRESULT QuietHost::AnswerView(UINT message, WPARAM wParam, LPARAM lParam) {
    const int value = static_cast<int>(wParam);
    switch (message) {
    case SCI_GETCURRENTPOS: return caret;
    case SCI_GETLENGTH: return document.Length();
    case SCI_GETCHARAT: return value >= 0 && value < document.Length() ? document.Text()[value] : 0;
    // Unsigned, so that a style of 200 does not come back as -56.
    case SCI_GETSTYLEAT: return static_cast<unsigned char>(document.StyleAt(value));
    case SCI_GETLINESTATE: return document.GetLineState(value);
    case SCI_LINEFROMPOSITION: return document.LineFromPosition(value);
    case SCI_POSITIONFROMLINE: return value < 0 ? 0 : document.LineStart(value);
    case SCI_GETFOLDPARENT: return FoldParent(document, value);
    case SCI_WORDSTARTPOSITION: return WordStartPosition(document, value, lParam != 0);
    case SCI_PRIVATELEXERCALL:
        return lexer ? reinterpret_cast<LRESULT>(lexer->PrivateCall(value, reinterpret_cast<void *>(lParam))) : 0;
    case SCI_COLOURISE:
        // The lexer styles the range again, as the editor asks it to.
        if (lexer)
            LexRange(*lexer, document, value, static_cast<int>(lParam));
        return 0;
    case SCI_AUTOCSHOW: ++listsShown; return 0;
    case SCI_INDICATORFILLRANGE: ++fills; return 0;
    // One caret, where the typing is; a closing tag goes in through the target.
    case SCI_GETSELECTIONS: return 1;
    case SCI_GETSELECTIONNCARET: return caret;
    case SCI_REPLACETARGET: ++inserts; return 0;
    case SCI_CALLTIPACTIVE: return tipActive ? 1 : 0;
    case SCI_CALLTIPPOSSTART: return tipPosition;
    case SCI_CALLTIPSETHLT: ++highlights; return 0;
    // Covers SCI_AUTOCACTIVE too, so a list never appears open.
    default: return 0;
    }
}
