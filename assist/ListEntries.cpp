/*
 * Keeps a list text together with the offset and length of each entry in it, so text, entries and
 * longest change together, and searches those entries for typed text after turning away whatever
 * is longer than the longest one.
 */
#include "assist/ListEntries.h"

#include "platform/CompletionOrder.h"

void ListEntries::Assign(const char *listText, char separator) {
    Clear();
    text.assign(listText ? listText : "");
    size_t entryStart = 0;
    // Running on to i == text.size() closes the last entry: "a,bc" split at "," gives lengths 1
    // and 2, and an empty text gives one empty entry.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != separator)
            continue;
        entries.push_back(Entry{entryStart, i - entryStart});
        if (i - entryStart > longest)
            longest = i - entryStart;
        entryStart = i + 1;
    }
}

void ListEntries::Clear() noexcept {
    text.clear();
    entries.clear();
    longest = 0;
}

bool ListEntries::Finds(const char *typed, size_t length) const {
    if (length > longest)
        return false;
    size_t low = 0;
    size_t high = entries.size();
    while (low < high) {
        // Four entries are probed at index 1 first; in an unsorted list this order of probes
        // decides the answer.
        const size_t middle = low + (high - low - 1) / 2;
        const Entry &entry = entries[middle];
        const int order = CompareCompletionPrefix(typed, length, text.data() + entry.offset, entry.length);
        if (order == 0)
            return true;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return false;
}

bool ListEntries::FinishedBy(const char *typed, size_t length) const {
    if (length == 0 || length > longest)
        return false;
    int whole = 0;
    for (const Entry &entry : entries) {
        if (CompareCompletionPrefix(typed, length, text.data() + entry.offset, entry.length) != 0)
            continue;
        // A longer entry is still left to pick, so one is enough to answer no.
        if (entry.length != length)
            return false;
        ++whole;
    }
    return whole == 1;
}
