// The functions through which the editing component finds the lexer.
#include "lexer/LexerColdFusion.h"
#include "platform/Platform.h"

namespace {

// Copies as much as fits and always terminates; writes nothing into an empty buffer.
template <typename Char>
void CopyCut(const Char *source, Char *buffer, int bufferLength) {
    if (!buffer || bufferLength <= 0)
        return;
    int i = 0;
    for (; i < bufferLength - 1 && source[i]; ++i)
        buffer[i] = source[i];
    buffer[i] = 0;
}

}  // namespace

BRINDLEWICK_EXPORT int LEXER_EXPORT_CALL GetLexerCount() {
    return 1;
}

BRINDLEWICK_EXPORT void LEXER_EXPORT_CALL GetLexerName(unsigned int, char *name, int bufferLength) {
    CopyCut(lexerName, name, bufferLength);
}

BRINDLEWICK_EXPORT void LEXER_EXPORT_CALL GetLexerStatusText(unsigned int, WCHAR *text, int bufferLength) {
    CopyCut(lexerStatusText, text, bufferLength);
}

BRINDLEWICK_EXPORT LexerFactoryFunction LEXER_EXPORT_CALL GetLexerFactory(unsigned int index) {
    return index == 0 ? LexerColdFusion::LexerFactory : nullptr;
}

// The one entry of Scintilla 5 editors, which load no lexer library: a new
// lexer for this lexer's name, null for any other, an empty one or none.
BRINDLEWICK_EXPORT ILexer5 *LEXER_EXPORT_CALL CreateLexer(const char *name) {
    return IsLexerName(name) ? LexerColdFusion::Create(lvRelease5) : nullptr;
}
