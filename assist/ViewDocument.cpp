#include "assist/ViewDocument.h"

#include "lexer/DocumentQuery.h"

// Passes a query on the stack through the editor, using its document only once IsAnsweredQuery
// accepts both reply and query.
IDocument *StyledDocumentOf(const EditorView &view) {
    DocumentQuery query{documentQueryAsked, 0, nullptr};
    const LRESULT answer =
        view.Send(SCI_PRIVATELEXERCALL, static_cast<WPARAM>(documentQueryOperation), reinterpret_cast<LPARAM>(&query));
    if (!IsAnsweredQuery(static_cast<std::intptr_t>(answer), query))
        return nullptr;
    return query.document;
}
