/*
 * Holds one parsed list with its position, and answers searches only while the remembered flag is
 * set.
 */
#include "assist/ShownList.h"

void ShownList::Remember(int startPosition, int typedLength, const char *listText, char entrySeparator) noexcept {
    // Forgetting first means null text leaves nothing remembered, not the previous list.
    Forget();
    if (!listText)
        return;
    try {
        entries.Assign(listText, entrySeparator);
    } catch (...) {
        Forget();
        return;
    }
    // With the caret at 120 and 3 typed, WordStart() gives 117.
    start = startPosition;
    typed = typedLength;
    separator = entrySeparator;
    remembered = true;
}

void ShownList::Forget() noexcept {
    remembered = false;
    start = 0;
    typed = 0;
    separator = ' ';
    entries.Clear();
}

bool ShownList::Finds(const char *typedText, size_t length) const {
    return remembered && entries.Finds(typedText, length);
}

bool ShownList::FinishedBy(const char *typedText, size_t length) const {
    return remembered && entries.FinishedBy(typedText, length);
}
