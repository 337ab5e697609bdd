/*
 * Copies a range of a document into the caller's buffers, one character at a time; both public
 * functions share one reader and differ only in whether they pass a styles buffer.
 */
#include "assist/EditorText.h"

#include "lexer/LexStyle.h"
#include "platform/LexAccessor.h"

namespace {

int Read(IDocument *document, int start, int end, char *text, unsigned char *styles) {
    // Terminated before the checks, so a refused range still leaves an empty string.
    text[0] = '\0';
    if (!document || start < 0 || end <= start)
        return 0;
    LexAccessor accessor(document);
    if (end > accessor.Length())
        return 0;
    const int length = end - start;
    for (int i = 0; i < length; ++i) {
        text[i] = accessor[start + i];
        if (styles)
            styles[i] = static_cast<unsigned char>(accessor.StyleAt(start + i) & StyleMask);
    }
    text[length] = '\0';
    return length;
}

}  // namespace

int ReadText(IDocument *document, int start, int end, char *text) {
    return Read(document, start, end, text, nullptr);
}

int ReadStyledText(IDocument *document, int start, int end, char *text, unsigned char *styles) {
    return Read(document, start, end, text, styles);
}
