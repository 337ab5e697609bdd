// The common part of a lexer object: a property set and nine keyword lists,
// with the answers every simple lexer gives.
#pragma once

#include "platform/ILexer.h"
#include "platform/PropSetSimple.h"
#include "platform/WordList.h"

class LexerBase : public ILexer {
public:
    enum { numWordLists = 9 };

    LexerBase();
    virtual ~LexerBase();

    int SCI_METHOD Version() const override;
    void SCI_METHOD Release() override;
    const char *SCI_METHOD PropertyNames() override;
    int SCI_METHOD PropertyType(const char *name) override;
    const char *SCI_METHOD DescribeProperty(const char *name) override;
    int SCI_METHOD PropertySet(const char *key, const char *value) override;
    const char *SCI_METHOD DescribeWordListSets() override;
    int SCI_METHOD WordListSet(int n, const char *text) override;
    void *SCI_METHOD PrivateCall(int operation, void *pointer) override;

protected:
    PropSetSimple props;
    WordList *keyWordLists[numWordLists + 1];
};
