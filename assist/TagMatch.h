// Matching tags: while the caret is in the name of an opening or closing tag
// with content, that name and its partner's are marked with the editor's
// own tag-match indicator, so that they look as the editor's matching tags
// do in HTML and follow the user's theme. Tags are paired by the styles
// the lexer wrote (a tag in a comment or string is none), by name, nesting
// counted; an unmatched tag marks nothing.
#pragma once

#include "platform/EditorView.h"

enum : int {
    // The editor's indicator for matching tags (Global Styles, "Tags match
    // highlighting").
    tagMatchIndicator = 27,
    // How far from the tag its partner is looked for, in bytes, and in
    // how large pieces the text is read.
    tagMatchReach = 256 * 1024,
    tagMatchPiece = 16 * 1024,
    // And for how long, in milliseconds: a slow editor never stalls a caret move.
    tagMatchMilliseconds = 10,
};

struct TagPair {
    int nameStart = 0, nameEnd = 0;
    int partnerStart = 0, partnerEnd = 0;
};

// The pair for the caret at caret, false when the caret is in no tag name,
// the tag encloses nothing, or no partner is found within the bounds.
bool FindTagPair(const EditorView &view, int caret, int length, TagPair &pair);

// After a caret move in a view of a ColdFusion document (bufferId): marks
// the pair, after clearing what was marked before in that document.
void MatchTagsAtCaret(const EditorView &view, int bufferId);
// Clears what was marked in the view's document (bufferId), as when the
// user turns the highlighting off.
void ClearTagMatch(const EditorView &view, int bufferId);
