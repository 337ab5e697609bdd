// How the editing assistant learns which document a view shows, without
// keeping any document between calls: it sends SCI_PRIVATELEXERCALL to the
// view, which the editing component hands to the lexer object of that view's
// document (one per document, released with it). Our lexer fills the
// caller's record and answers a mark; the lexer of another language answers
// in its own way (usually 0, possibly anything), so the document counts only
// when the answer and the record both carry our marks, and an answer is
// never taken for a pointer.
#pragma once

#include <cstdint>

#include "platform/ILexer.h"

enum : int { documentQueryOperation = 0x42570001 };

enum : std::uint32_t {
    documentQueryAsked = 0x4B57B1D5u,     // set by the caller
    documentQueryAnswered = 0x5DB1574Bu,  // set by our lexer, and its answer
};

struct DocumentQuery {
    std::uint32_t asked;
    std::uint32_t answered;
    IDocument *document;  // the document the lexer styled last; null when it styled none
};

// The lexer's side: fills the record with document and answers the mark, or
// answers null and leaves the record alone when the call is not this question.
void *AnswerDocumentQuery(int operation, void *pointer, IDocument *document);

// True when the call's answer and the record are our lexer's.
inline bool IsAnsweredQuery(std::intptr_t answer, const DocumentQuery &query) {
    return static_cast<std::uintptr_t>(answer) == documentQueryAnswered && query.asked == documentQueryAsked &&
           query.answered == documentQueryAnswered;
}
