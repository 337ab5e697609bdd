// The document a view shows, as the lexer object of that document knows it.
// Asked anew for every typed character: no document is kept between calls.
#pragma once

#include "platform/EditorView.h"
#include "platform/ILexer.h"

struct ViewDocument {
    bool ours = false;             // the view's document has this plug-in's lexer
    IDocument *document = nullptr;  // the document it last styled; null before its first styling
};

// Asks the view's lexer. Another language's lexer (or none) is not ours,
// whatever it answers.
ViewDocument AskViewDocument(const EditorView &view);
