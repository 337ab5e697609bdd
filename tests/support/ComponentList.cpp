/*
 * Splits a list text into entries and finds the typed characters among them by binary search.
 * SearchList compares only as many bytes as were typed, so an entry matches when it begins with
 * them. Both functions keep no state between calls.
 */
#include "tests/support/ComponentList.h"

#include <cstring>

namespace component {

std::vector<std::string> SplitList(const std::string &text, char separator) {
    std::vector<std::string> entries;
    std::string entry;
    for (const char c : text) {
        if (c == separator) {
            entries.push_back(entry);
            entry.clear();
        } else {
            entry += c;
        }
    }
    // The piece after the last separator is kept even when empty: "a b " gives three entries, and
    // an empty text gives one.
    entries.push_back(entry);
    return entries;
}

namespace {

char MakeUpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int Compare(const std::string &typed, const std::string &entry, bool ignoreCase) {
    if (ignoreCase)
        return CompareNCaseInsensitive(typed.c_str(), entry.c_str(), typed.size());
    return std::strncmp(typed.c_str(), entry.c_str(), typed.size());
}

}  // namespace

int CompareNCaseInsensitive(const char *a, const char *b, size_t length) {
    while (*a && *b && length) {
        if (*a != *b) {
            const signed char upperA = static_cast<signed char>(MakeUpperCase(*a));
            const signed char upperB = static_cast<signed char>(MakeUpperCase(*b));
            if (upperA != upperB)
                return upperA - upperB;
        }
        ++a;
        ++b;
        --length;
    }
    if (length == 0)
        return 0;
    // One text ended early: typed "ab" against entry "a" gives 'b' minus 0, so the search goes
    // right.
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

int SearchList(const std::vector<std::string> &entries, const std::string &typed, bool ignoreCase) {
    int start = 0;
    int end = static_cast<int>(entries.size()) - 1;
    while (start <= end) {
        int pivot = (start + end) / 2;
        const int cond = Compare(typed, entries[pivot], ignoreCase);
        if (cond == 0) {
            // Several entries may share the typed beginning; step back to the first. In a sorted
            // list the entry before start has already compared lower.
            while (pivot > start && Compare(typed, entries[pivot - 1], ignoreCase) == 0)
                --pivot;
            return pivot;
        }
        if (cond < 0)
            end = pivot - 1;
        else
            start = pivot + 1;
    }
    return -1;
}

}  // namespace component
