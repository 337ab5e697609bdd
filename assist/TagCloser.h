// Closing tags as the user types: the ">" that ends an opening tag with
// content gets the closing tag after the caret, the caret left between.
#pragma once

#include "platform/EditorView.h"
#include "platform/ILexer.h"

enum : int {
    // How far back from the ">" the tag's "<" is looked for.
    tagCloserReach = 4096,
    // How many carets of a multiple selection get their closing tag.
    maxClosedCarets = 10000,
};

// Called for every typed character while the switch is on; acts on ">".
// The component has put the ">" in its undo history already, on its own
// or with the characters typed before it, when the notification comes; the
// closing tags are inserted as one undo step of their own. With several
// carets (or a rectangular selection) each caret whose ">" ends an opening
// tag gets that tag's closing tag, as each got the ">". The insertion is
// not recorded in a macro: played back, the recorded ">" reaches this
// handler again.
void CloseTypedTag(const EditorView &view, IDocument *document, int ch);
