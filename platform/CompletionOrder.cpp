/*
 * Compares completion entries with ASCII case folded and rebuilds a list in that order.
 * SortCompletionList cuts the text into entries, sorts them by CompareCompletionEntries and drops
 * repeats. Both comparisons must go on using the same Folded, since a binary search by prefix
 * works only on a list sorted by the same rule.
 */
#include "platform/CompletionOrder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Signed, as the component holds bytes in char; only a to z are folded.
int Folded(char c) {
    // The cast fixes the sign even where char is unsigned: byte 0xC3 becomes -61, below the
    // terminator's 0.
    const signed char value = static_cast<signed char>(c);
    return value >= 'a' && value <= 'z' ? value - ('a' - 'A') : value;
}

// Points into the caller's text without owning it, so it must not outlive that text.
struct Entry {
    const char *text;
    size_t length;
};

bool Before(const Entry &a, const Entry &b) {
    return CompareCompletionEntries(a.text, a.length, b.text, b.length) < 0;
}

}  // namespace

int CompareCompletionPrefix(const char *typed, size_t length, const char *entry, size_t entryLength) {
    for (size_t i = 0; i < length; ++i) {
        // An entry that ends first compares as its terminator, 0.
        if (i == entryLength)
            return static_cast<signed char>(typed[i]);
        if (typed[i] != entry[i]) {
            const int difference = Folded(typed[i]) - Folded(entry[i]);
            if (difference != 0)
                return difference;
        }
    }
    return 0;
}

// For "cf" against "cfset" the common part is equal and the result is -'S', so the prefix comes
// first. If the longer entry goes on with byte 0xC3, the result is 61 and the prefix comes after
// it.
int CompareCompletionEntries(const char *a, size_t aLength, const char *b, size_t bLength) {
    const size_t common = aLength < bLength ? aLength : bLength;
    for (size_t i = 0; i < common; ++i) {
        const int difference = Folded(a[i]) - Folded(b[i]);
        if (difference != 0)
            return difference;
    }
    if (aLength == bLength)
        return 0;
    // The shorter one goes on with its terminator against the longer one's byte.
    return aLength < bLength ? -Folded(b[common]) : Folded(a[common]);
}

std::string SortCompletionList(const char *text, size_t length, char separator) {
    std::vector<Entry> entries;
    size_t i = 0;
    while (i < length) {
        while (i < length && text[i] == separator)
            ++i;
        const size_t start = i;
        while (i < length && text[i] != separator)
            ++i;
        if (i > start)
            entries.push_back(Entry{text + start, i - start});
    }
    std::stable_sort(entries.begin(), entries.end(), Before);

    std::string sorted;
    size_t runStart = 0;  // first kept entry that compares equal to the current one
    for (size_t e = 0; e < entries.size(); ++e) {
        const Entry &entry = entries[e];
        bool repeated = false;
        if (e > 0 && !Before(entries[e - 1], entry)) {
            // Looking at the neighbour alone would miss repeats: "a A a" is one run of equal
            // entries, and the third matches the first, not the second.
            for (size_t k = runStart; k < e && !repeated; ++k)
                repeated = entries[k].length == entry.length && std::memcmp(entries[k].text, entry.text, entry.length) == 0;
        } else {
            runStart = e;
        }
        if (repeated)
            continue;
        if (!sorted.empty())
            sorted += separator;
        sorted.append(entry.text, entry.length);
    }
    return sorted;
}
