// Text of a view's document read through the document itself,
// which its lexer hands over for the length of one notification: a long
// stretch costs no message at all, and no range record whose layout differs
// between the editors (64-bit Notepad++ widens its positions).
#pragma once

#include "platform/ILexer.h"

// The characters of [start, end) into text (room for end - start bytes and a
// terminator). The count read: 0 when the range is empty, reversed or not
// within the document.
int ReadText(IDocument *document, int start, int end, char *text);
