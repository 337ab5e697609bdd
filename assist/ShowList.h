// Every completion list the assistant offers goes to the editor the same way.
#pragma once

#include "platform/EditorView.h"

// Nothing while the user has turned completion lists off.
// typed: how many characters of the entry are already in the document before
// the caret. Case is ignored when the editor matches them against entries.
void ShowList(const EditorView &view, int typed, const char *text);
