// A call tip of ours follows the call it was shown for: the parameter the
// caret is in is highlighted in the tip (an optional one with its
// brackets), moving on at each "," at the call's own depth, and the tip is
// hidden once the call's ")" is typed or the caret leaves the call. This is
// the one piece of the assistant's state, besides the tag mark, kept from
// one notification to the next.
#pragma once

#include "platform/EditorView.h"
#include "platform/ILexer.h"

enum : int {
    // Parameters a tip can list: the catalogue's ten.
    tipParameterRoom = 10,
    // Characters of a call read back from the editor; a call longer than
    // this counts as left.
    tipCallRoom = 4096,
};

// Where each parameter's text lies in a tip text: from the "(" after the
// name to the closing ")", separated by ", ". Answers how many were found.
int TipParameterSpans(const char *text, int starts[tipParameterRoom], int ends[tipParameterRoom]);

// Which parameter the caret is in, from the call's text between its "("
// and the caret: commas at the call's own depth, outside strings and
// brackets. -1 when the call's ")" (or a bracket it never opened) closes it.
int ArgumentIndex(const char *call, int length);

// A tip just shown at position, the caret's place after the "(": kept, and
// its first parameter highlighted. Its document is the one of the first
// FollowTipArgument, for the same typed character.
void TrackFunctionTip(const EditorView &view, int position, const char *text);
// After a typed character or a caret move in the view: highlight the
// parameter the caret is in, or hide the tip when the caret has left the
// call. Nothing when no tip of ours is shown there.
void FollowTipArgument(const EditorView &view, IDocument *document, int bufferId);
// The tip followed was shown again for the same call with another text (the
// editor now starts it at shownAt, the caret then): its parameters are
// taken from that text; the next FollowTipArgument highlights the caret's.
void ReplaceTrackedTip(const EditorView &view, int shownAt, const char *text);
// Whether a tip of ours is being followed.
bool TipTracked();
// Forgets the tip without touching the editor.
void ForgetTrackedTip();
