// The lexer object the editing component creates for ColdFusion documents.
// It keeps no keyword lists of its own: every lexer object and the editing
// assistant share the lists held by the plug-in context.
#pragma once

#include "platform/LexerBase.h"
#include "platform/WinApi.h"

class PluginContext;

// The lexer's name and status-bar text, as the host asks for them.
extern const char lexerName[];
extern const WCHAR lexerStatusText[];

class LexerColdFusion : public LexerBase {
public:
    enum : int { maxKeywordTextLength = 20480 };

    LexerColdFusion();

    // Answers null when the lexer cannot be made (memory exhausted).
    static ILexer *LexerFactory();

    // The one property, lexer.coldfusion.script.components: "0" styles a
    // script component as a page, anything else (and the default) as cfscript.
    const char *SCI_METHOD PropertyNames() override;
    const char *SCI_METHOD DescribeProperty(const char *name) override;
    int SCI_METHOD PropertySet(const char *key, const char *value) override;
    int SCI_METHOD WordListSet(int n, const char *text) override;
    void SCI_METHOD Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument *document) override;
    void SCI_METHOD Fold(unsigned int startPos, int lengthDoc, int initStyle, IDocument *document) override;

private:
    PluginContext *context;
    bool scriptComponents = true;
};
