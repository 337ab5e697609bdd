#include "tests/support/SharedContext.h"

#include "lexer/LexerColdFusion.h"

void ForgetKeywordSets(PluginContext &context) {
    for (int set = 0; set < PluginContext::keywordSetCount; ++set) {
        context.wordLists[set]->Clear();
        context.wordListTexts[set].reset();
        context.wordListTextsLower[set].reset();
        ++context.wordListChanges[set];
    }
}

void ForgetStyledDocument(PluginContext &context) {
    context.styledBufferId = 0;
    context.lastDocument = nullptr;
}

void SharedLexerTest::SetUp() {
    context = PluginContext::Instance();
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
