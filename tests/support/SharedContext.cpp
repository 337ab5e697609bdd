/*
 * Resets the process-wide keyword sets around each test and asks a lexer which document it holds.
 */
#include "tests/support/SharedContext.h"

#include "lexer/DocumentQuery.h"
#include "lexer/LexerColdFusion.h"

void ForgetKeywordSets(LanguageData &context) {
    for (int set = 0; set < LanguageData::keywordSetCount; ++set) {
        context.wordLists[set]->Clear();
        context.wordListTexts[set].reset();
        context.wordListTextsLower[set].reset();
        // The count goes up even for a set that was already empty.
        ++context.wordListChanges[set];
    }
}

IDocument *DocumentAnsweredBy(ILexer &lexer) {
    DocumentQuery query{documentQueryAsked, 0, nullptr};
    void *answer = lexer.PrivateCall(documentQueryOperation, &query);
    return IsAnsweredQuery(reinterpret_cast<std::intptr_t>(answer), query) ? query.document : nullptr;
}

void SharedLexerTest::SetUp() {
    context = LanguageData::Instance();
    ForgetKeywordSets(*context);
    lexer = LexerColdFusion::LexerFactory();
    ASSERT_NE(lexer, nullptr);
}

void SharedLexerTest::TearDown() {
    // The lexer is null here if the factory gave none; the context was set before that check, so
    // it can still be emptied.
    if (lexer)
        lexer->Release();
    ForgetKeywordSets(*context);
}
