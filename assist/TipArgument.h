// A call tip of ours follows the call it was shown for: the parameter the
// caret is in is highlighted in the tip (an optional one with its
// brackets), moving on at each "," at the call's own depth, and the tip is
// hidden once the call's ")" is typed or the caret leaves the call. A tip
// shown inside the call of another keeps that one: when the inner call is
// closed or left and the caret is still among the outer call's arguments,
// the outer tip comes back. The tips followed are kept from one notification
// to the next, in the assistant's state that the plug-in owns.
#pragma once

#include "assist/FunctionTip.h"
#include "platform/EditorView.h"
#include "platform/ILexer.h"
#include "platform/LexAccessor.h"

enum : int {
    // Parameters a tip can list: the catalogue's ten.
    tipParameterRoom = 10,
    // Characters of a call read back from the editor; a call longer than
    // this counts as left.
    tipCallRoom = 4096,
    // Calls inside calls that are followed at once; a deeper one forgets
    // the outermost.
    tipNestingRoom = 8,
};

// Where each parameter's text lies in a tip text: from the "(" after the
// name to the closing ")", separated by ", ". Answers how many were found.
int TipParameterSpans(const char *text, int starts[tipParameterRoom], int ends[tipParameterRoom]);

// Which parameter the caret is in, from the call's text between its "("
// and the caret: commas at the call's own depth, outside strings and
// brackets. -1 when the call's ")" (or a bracket it never opened) closes it.
// With leadBytes (the document's code page), a double-byte character is
// read whole: its second byte is never a bracket.
int ArgumentIndex(const char *call, int length, const LexAccessor *leadBytes = nullptr);

// The parentheses of text still open at its end, outermost first: where
// each stands, at most room of them (the innermost ones when more are
// open). Strings, other brackets and double-byte characters are read as
// ArgumentIndex reads them; a closing bracket with nothing open before it
// closes what text does not hold, and is passed over.
int OpenParentheses(const char *text, int length, const LexAccessor *leadBytes, int *positions, int room);

// The tips of the calls the caret is in, the innermost last: only that one
// is on screen.
class TrackedTips {
public:
    // A tip just shown for the call whose arguments begin at position (after
    // its "("): kept, and its first parameter highlighted. A tip of ours
    // followed in the same view stays beneath it. Its document is the one of
    // the first Follow, for the same typed character.
    void Track(const EditorView &view, int position, const char *text);
    // After a typed character or a caret move in the view: highlight the
    // parameter the caret is in, or hide the tip when the caret has left the
    // call, showing again the tip of a call around it that the caret is still
    // in. Nothing when no tip of ours is shown there.
    void Follow(const EditorView &view, IDocument *document, int bufferId);
    // The tip followed was shown again for the same call with another text
    // (the editor now starts it at shownAt, the caret then): its parameters
    // are taken from that text; the next Follow highlights the caret's.
    void Replace(const EditorView &view, int shownAt, const char *text);
    // Whether a tip of ours is being followed.
    bool Any() const { return depth > 0; }
    // Forgets the tips without touching the editor.
    void Forget() { depth = 0; }

private:
    struct Tip {
        HWND view = nullptr;
        int bufferId = 0;
        int position = -1;
        // Where the editor says the tip stands: the caret when it was shown.
        LRESULT posStart = -1;
        int count = 0;
        int starts[tipParameterRoom] = {};
        int ends[tipParameterRoom] = {};
        // The parameter highlighted now; -1 for none.
        int highlighted = -1;
        // To show it again once a call inside it is done.
        char text[functionTipCapacity] = {};
        // Taken down by a list shown over it: the component shows one of the
        // two at a time, and the call goes on beneath the list.
        bool hiddenByList = false;
    };

    Tip &Top() { return tips[depth - 1]; }
    static void Highlight(const EditorView &view, Tip &tip, int index);
    static int ArgumentAtCaret(const Tip &tip, int caret, IDocument *document, bool beneath = false);

    Tip tips[tipNestingRoom];
    int depth = 0;
};
