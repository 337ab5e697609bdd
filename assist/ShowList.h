// Every completion list the assistant offers goes to the editor the same way.
#pragma once

#include "assist/CaretContext.h"

// Nothing while the user has turned completion lists off.
// typed: how many characters of the entry are already in the document before
// the caret. Case is ignored when the editor matches them against entries.
// The list is remembered as the one shown last, starting at the caret.
void ShowList(const CaretContext &ctx, int typed, const char *text);
