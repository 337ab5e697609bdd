// The order in which the editing component searches a completion list. It
// takes the entries as already sorted and finds what the user typed by
// binary search, comparing with case ignored the way its own routine does:
// byte by byte as signed char, with only a to z folded to upper case, so "_"
// comes after the letters and bytes from 0x80 before everything. A list
// sorted another way loses entries: the search goes the wrong way and the
// component hides the list.
#pragma once

#include <cstddef>
#include <string>

// The component's comparison of the first length bytes of typed with an
// entry; 0 when the entry begins with them. Negative or positive as the
// search goes on before or after the entry.
int CompareCompletionPrefix(const char *typed, size_t length, const char *entry, size_t entryLength);

// The order of two whole entries that keeps every prefix of an entry
// findable: as above, with the end of an entry counted as a 0 byte.
int CompareCompletionEntries(const char *a, size_t aLength, const char *b, size_t bLength);

// The entries of text (separated by runs of separator) sorted in that
// order, each distinct entry once, empty ones dropped, joined by single
// separators. Entries that compare equal but differ in their bytes keep the
// order they had.
std::string SortCompletionList(const char *text, size_t length, char separator = ' ');
