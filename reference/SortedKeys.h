// The lookup of the compiled tables, whose rows stand in ascending byte
// order of a name: a binary search with strcmp.
#pragma once

#include <cstring>

// The index of the row whose field equals key, or -1 (also for a null key).
template <typename Row>
int FindSortedKey(const Row *rows, int count, const char *const Row::*field, const char *key) {
    if (!key)
        return -1;
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = std::strcmp(key, rows[middle].*field);
        if (order == 0)
            return middle;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return -1;
}
