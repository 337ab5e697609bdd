// Closing tags as the user types: the ">" that ends an opening tag with
// content gets the closing tag after the caret, the caret left between.
#pragma once

#include "platform/EditorView.h"
#include "platform/ILexer.h"

enum : int {
    // How far back from the ">" the tag's "<" is looked for.
    tagCloserReach = 4096,
};

// Called for every typed character while the switch is on; acts on ">".
// The component has put the ">" in its undo history already, on its own
// or with the characters typed before it, when the notification comes; the
// closing tag is inserted as one undo step of its own.
void CloseTypedTag(const EditorView &view, IDocument *document, int ch);
