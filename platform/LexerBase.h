// The common part of a lexer object: a property set and nine keyword lists,
// with the answers every simple lexer gives. It fills every slot any host
// calls, so the one object serves the first interface, ILexer4 and ILexer5.
#pragma once

#include "platform/ILexer.h"
#include "platform/PropSetSimple.h"
#include "platform/WordList.h"

class LexerBase : public ILexer5 {
public:
    enum { numWordLists = 9 };

    LexerBase();
    virtual ~LexerBase();

    int SCI_METHOD Version() const override;
    void SCI_METHOD Release() override;
    const char *SCI_METHOD PropertyNames() override;
    int SCI_METHOD PropertyType(const char *name) override;
    const char *SCI_METHOD DescribeProperty(const char *name) override;
    Sci_Position SCI_METHOD PropertySet(const char *key, const char *value) override;
    const char *SCI_METHOD DescribeWordListSets() override;
    Sci_Position SCI_METHOD WordListSet(int n, const char *text) override;
    void *SCI_METHOD PrivateCall(int operation, void *pointer) override;

    // No sub-styles, and only the default line ends.
    int SCI_METHOD LineEndTypesSupported() override;
    int SCI_METHOD AllocateSubStyles(int styleBase, int numberStyles) override;
    int SCI_METHOD SubStylesStart(int styleBase) override;
    int SCI_METHOD SubStylesLength(int styleBase) override;
    int SCI_METHOD StyleFromSubStyle(int subStyle) override;
    int SCI_METHOD PrimaryStyleFromStyle(int style) override;
    void SCI_METHOD FreeSubStyles() override;
    void SCI_METHOD SetIdentifiers(int style, const char *identifiers) override;
    int SCI_METHOD DistanceToSecondaryStyles() override;
    const char *SCI_METHOD GetSubStyleBases() override;

    // No named styles unless a lexer names its own.
    int SCI_METHOD NamedStyles() override;
    const char *SCI_METHOD NameOfStyle(int style) override;
    const char *SCI_METHOD TagsOfStyle(int style) override;
    const char *SCI_METHOD DescriptionOfStyle(int style) override;

    const char *SCI_METHOD GetName() override;
    int SCI_METHOD GetIdentifier() override;
    const char *SCI_METHOD PropertyGet(const char *key) override;

    // The lexer number of one that has none fixed in the editing component.
    enum : int { SCLEX_AUTOMATIC = 1000 };

protected:
    PropSetSimple props;
    WordList *keyWordLists[numWordLists + 1];
};
