#include "assist/ViewDocument.h"

#include "lexer/DocumentQuery.h"

ViewDocument AskViewDocument(const EditorView &view) {
    DocumentQuery query{documentQueryAsked, 0, nullptr};
    const LRESULT answer =
        view.Send(SCI_PRIVATELEXERCALL, static_cast<WPARAM>(documentQueryOperation), reinterpret_cast<LPARAM>(&query));
    ViewDocument result;
    if (!IsAnsweredQuery(static_cast<std::intptr_t>(answer), query))
        return result;
    result.ours = true;
    result.document = query.document;
    return result;
}
