// The document a view shows, as the lexer object of that document knows it.
// Asked anew for every typed character: no document is kept between calls.
#pragma once

#include "platform/EditorView.h"
#include "platform/ILexer.h"

// The document this plug-in's lexer last styled in the view; null when the
// view's document has another language's lexer (or none), or ours has not
// styled it yet.
IDocument *StyledDocumentOf(const EditorView &view);
