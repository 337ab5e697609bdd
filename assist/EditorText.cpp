#include "assist/EditorText.h"

int ReadText(const EditorView &view, int start, int end, char *text) {
    text[0] = '\0';
    if (start < 0 || end <= start)
        return 0;
    // A range the editor refuses leaves the buffer as it was: empty.
    for (int i = 0; i <= end - start; ++i)
        text[i] = '\0';
    Sci_TextRange range{{start, end}, text};
    view.Send(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text[end - start] = '\0';
    return end - start;
}

int ReadStyledText(const EditorView &view, int start, int end, char *text, unsigned char *styles, char *work) {
    text[0] = '\0';
    if (start < 0 || end <= start)
        return 0;
    const int length = end - start;
    // An editor that answers nothing leaves zeros: no tag and no quote.
    for (int i = 0; i < 2 * length + 2; ++i)
        work[i] = 0;
    Sci_TextRange range{{start, end}, work};
    view.Send(SCI_GETSTYLEDTEXT, 0, reinterpret_cast<LPARAM>(&range));
    for (int i = 0; i < length; ++i) {
        text[i] = work[2 * i];
        styles[i] = static_cast<unsigned char>(work[2 * i + 1]);
    }
    text[length] = '\0';
    return length;
}
