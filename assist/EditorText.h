// Text and styles of a view's document read in one message per range, so
// that a long stretch never costs a message per byte. The range must lie
// within the document: the editor leaves the buffer alone otherwise, and
// it is read as zeros.
#pragma once

#include "platform/EditorView.h"

// The characters of [start, end) into text (room for end - start bytes and a
// terminator). The count read: 0 when the range is empty or reversed.
int ReadText(const EditorView &view, int start, int end, char *text);

// The characters and their styles of [start, end): text gets end - start
// bytes and a terminator, styles end - start bytes, and work is the
// editor's interleaved form, 2 * (end - start) + 2 bytes.
int ReadStyledText(const EditorView &view, int start, int end, char *text, unsigned char *styles, char *work);
