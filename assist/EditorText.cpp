#include "assist/EditorText.h"

#include <cstring>

#include "platform/LexAccessor.h"

// The text a window at a time: a reach of some kilobytes is read at every
// typed ">" and every caret move in a tag.
int ReadText(IDocument *document, int start, int end, char *text) {
    text[0] = '\0';
    if (!document || start < 0 || end <= start)
        return 0;
    LexAccessor accessor(document);
    if (end > accessor.Length())
        return 0;
    const int length = end - start;
    for (int i = 0; i < length;) {
        int available = 0;
        const char *bytes = accessor.BufferFrom(start + i, available);
        if (available <= 0) {
            text[0] = '\0';
            return 0;
        }
        const int count = available < length - i ? available : length - i;
        std::memcpy(text + i, bytes, static_cast<size_t>(count));
        i += count;
    }
    text[length] = '\0';
    return length;
}
