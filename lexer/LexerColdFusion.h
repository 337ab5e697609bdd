// The lexer object the editing component creates for ColdFusion documents.
// It keeps no keyword lists of its own: every lexer object and the editing
// assistant share the lists held by the language data.
#pragma once

#include "platform/LexerBase.h"
#include "platform/WinApi.h"

class LanguageData;

// The lexer's name and status-bar text, as the host asks for them.
extern const char lexerName[];
extern const WCHAR lexerStatusText[];

class LexerColdFusion : public LexerBase {
public:
    enum : int { maxKeywordTextLength = 20480 };

    // interfaceVersion: what Version answers; the slots are the same either way.
    // The external-lexer factory's lexer answers lvOriginal: Scintilla 2.x never
    // asks, 3.x then calls only the first eleven slots (the sub-style ones would
    // answer "none" anyway), and 4.x calls every slot without asking.
    // CreateLexer's answers lvRelease5, as an ILexer5 handed to Scintilla 5
    // does: all 28 slots are there to call.
    explicit LexerColdFusion(int interfaceVersion = lvOriginal);

    // Answers null when the lexer cannot be made (memory exhausted).
    static ILexer *LexerFactory();
    static ILexer5 *Create(int interfaceVersion);

    int SCI_METHOD Version() const override;
    // The one property, lexer.coldfusion.script.components: "0" styles a
    // script component as a page, anything else (and the default) as cfscript.
    const char *SCI_METHOD PropertyNames() override;
    const char *SCI_METHOD DescribeProperty(const char *name) override;
    Sci_Position SCI_METHOD PropertySet(const char *key, const char *value) override;
    Sci_Position SCI_METHOD WordListSet(int n, const char *text) override;
    void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *document) override;
    void SCI_METHOD Fold(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *document) override;

    int SCI_METHOD NamedStyles() override;
    const char *SCI_METHOD NameOfStyle(int style) override;
    const char *SCI_METHOD DescriptionOfStyle(int style) override;
    const char *SCI_METHOD GetName() override;
    // Answers the editing assistant's question for the document it styled
    // last (lexer/DocumentQuery.h); any other call answers null.
    void *SCI_METHOD PrivateCall(int operation, void *pointer) override;
    void SCI_METHOD Release() override;

private:
    LanguageData *context;
    // The document of the latest run that did not fail. The editing
    // component gives each document its own lexer object and releases it
    // with the document, so this never outlives what it points to.
    IDocument *styledDocument = nullptr;
    int interfaceVersion;
    bool scriptComponents = true;
};

// True when the name is the lexer's ("ColdFusion" in any letter case); null is no name.
bool IsLexerName(const char *name);
