// A call tip of ours follows the call it was shown for: the parameter the
// caret is in is highlighted in the tip (an optional one with its
// brackets), moving on at each "," at the call's own depth, and the tip is
// hidden once the call's ")" is typed or the caret leaves the call. A tip
// shown inside the call of another keeps that one: when the inner call is
// closed or left and the caret is still among the outer call's arguments,
// the outer tip comes back. This is the one piece of the assistant's state,
// besides the tag mark, kept from one notification to the next.
#pragma once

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

// A tip just shown for the call whose arguments begin at position (after
// its "("): kept, and its first parameter highlighted. A tip of ours followed in the same view
// stays beneath it. Its document is the one of the first FollowTipArgument,
// for the same typed character.
void TrackFunctionTip(const EditorView &view, int position, const char *text);
// After a typed character or a caret move in the view: highlight the
// parameter the caret is in, or hide the tip when the caret has left the
// call, showing again the tip of a call around it that the caret is still in.
// Nothing when no tip of ours is shown there.
void FollowTipArgument(const EditorView &view, IDocument *document, int bufferId);
// The tip followed was shown again for the same call with another text (the
// editor now starts it at shownAt, the caret then): its parameters are
// taken from that text; the next FollowTipArgument highlights the caret's.
void ReplaceTrackedTip(const EditorView &view, int shownAt, const char *text);
// Whether a tip of ours is being followed.
bool TipTracked();
// Forgets the tips without touching the editor.
void ForgetTrackedTip();
