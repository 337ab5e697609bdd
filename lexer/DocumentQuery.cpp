/*
 * Fills the caller's record with the given document and returns the answer mark.
 */
#include "lexer/DocumentQuery.h"

void *AnswerDocumentQuery(int operation, void *pointer, IDocument *document) {
    // Checked before the cast, because another operation's pointer may lead to anything.
    if (operation != documentQueryOperation || !pointer)
        return nullptr;
    DocumentQuery *query = static_cast<DocumentQuery *>(pointer);
    if (query->asked != documentQueryAsked)
        return nullptr;
    query->answered = documentQueryAnswered;
    query->document = document;
    return reinterpret_cast<void *>(static_cast<std::uintptr_t>(documentQueryAnswered));
}
