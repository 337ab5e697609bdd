// The call tip for a built-in function, shown when "(" is typed after its name.
#pragma once

#include <cstddef>

#include "assist/CaretContext.h"
#include "platform/ILexer.h"
#include "reference/FunctionSignature.h"

// Bytes of a call-tip text, its terminating NUL included.
constexpr size_t functionTipCapacity = 1024;

// Reads the word before the "(" just typed (the caret stands after it), looks
// it up in lower case and shows the function's signature at the caret.
// false when the word names no function: then no tip was shown.
bool ShowFunctionTip(const CaretContext &ctx);

// The tip of the innermost call of a function that the caret is in on its
// line, with the argument it is in highlighted; the calls around it are
// followed beneath it. false when the caret is in no such call: then no tip
// was shown. document is ctx.view's, bufferId the host's for it.
bool ShowTipOfCallAtCaret(const CaretContext &ctx, IDocument *document, int bufferId);

// Writes the tip text: result type and name, then each parameter's type and
// name in parentheses, optional ones in brackets ("String ArrayToList(Array
// array, [String delimiter])"); no parentheses without parameters. A text that
// would not fit in capacity - 1 characters ends after the last whole parameter
// that fits, still closed by ")". false, with text "", when not even the result
// type and the name fit.
bool FormatFunctionTip(const FunctionSignature &signature, char *text, size_t capacity);
