// Every completion list the assistant offers goes to the editor the same way.
#pragma once

#include "assist/CaretContext.h"

// Nothing while the user has turned completion lists off; nothing when no
// entry begins with the typed characters (the component would hide the list
// at once, and it would have taken the place of the editor's word list); and
// nothing when they already are a finished word of the list (one entry
// whole, which no other goes on from): a list over it would take the Enter
// that ends the line.
// typed: how many characters of the entry are already in the document before
// the caret. Case is ignored when the editor matches them against entries;
// the separator is set anew, as the editor sets its own before each of its
// lists. The list is remembered as the one shown last, starting at the caret.
void ShowList(const CaretContext &ctx, int typed, const char *text);

// The characters from start up to the caret, as the component reads what was
// typed since a list's start; empty when they are more than room - 1.
int ReadTyped(const EditorView &view, int start, int caret, char *text, int room);
