#include "assist/ShownList.h"

#include "platform/CompletionOrder.h"

void ShownList::Remember(int startPosition, int typedLength, const char *listText, char separator) noexcept {
    Forget();
    if (!listText)
        return;
    try {
        text.assign(listText);
        // Split as the component splits: every separator ends an entry, so
        // a separator at either end or a doubled one makes an empty entry.
        size_t entryStart = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != separator)
                continue;
            entries.push_back(Entry{entryStart, i - entryStart});
            if (i - entryStart > longest)
                longest = i - entryStart;
            entryStart = i + 1;
        }
    } catch (...) {
        Forget();
        return;
    }
    start = startPosition;
    typed = typedLength;
    remembered = true;
}

void ShownList::Forget() noexcept {
    remembered = false;
    start = 0;
    typed = 0;
    longest = 0;
    text.clear();
    entries.clear();
}

// The component's search: halves the range by the comparison until an entry
// compares equal, taking the list as sorted whether it is or not.
bool ShownList::Finds(const char *typedText, size_t length) const {
    if (!remembered || length > longest)
        return false;
    size_t low = 0;
    size_t high = entries.size();
    while (low < high) {
        const size_t middle = low + (high - low - 1) / 2;
        const Entry &entry = entries[middle];
        const int order = CompareCompletionPrefix(typedText, length, text.data() + entry.offset, entry.length);
        if (order == 0)
            return true;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return false;
}
