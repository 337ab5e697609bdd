// The plug-in context is one for the whole process, shared by every lexer the
// tests make: a test that sets keyword sets or styles a document puts it back
// as it found it, so that the next test starts from nothing.
#pragma once

#include <gtest/gtest.h>

#include "lexer/LanguageData.h"
#include "platform/ILexer.h"

void ForgetKeywordSets(LanguageData &context);
// The document the lexer names when the assistant asks it (the private call
// of lexer/DocumentQuery.h); null when it does not answer as ours or has
// styled nothing.
IDocument *DocumentAnsweredBy(ILexer &lexer);

// A lexer from the factory over the shared context, which is emptied of
// keyword sets before the test and of everything the test left after it.
class SharedLexerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    LanguageData *context = nullptr;
    ILexer *lexer = nullptr;
};
