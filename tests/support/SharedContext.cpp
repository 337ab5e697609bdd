#include "tests/support/SharedContext.h"

#include "lexer/LexerColdFusion.h"

void ForgetKeywordSets(LanguageData &context) {
    for (int set = 0; set < LanguageData::keywordSetCount; ++set) {
        context.wordLists[set]->Clear();
        context.wordListTexts[set].reset();
        context.wordListTextsLower[set].reset();
    }
}

void ForgetStyledDocument(LanguageData &context) {
    context.styledBufferId = 0;
    context.lastDocument = nullptr;
}

void SharedLexerTest::SetUp() {
    context = LanguageData::Instance();
    ForgetKeywordSets(*context);
    lexer = LexerColdFusion::LexerFactory();
    ASSERT_NE(lexer, nullptr);
}

void SharedLexerTest::TearDown() {
    if (lexer)
        lexer->Release();
    ForgetKeywordSets(*context);
    ForgetStyledDocument(*context);
}
