// What one entry of the assistant's lists may hold. The editing component
// splits a list text at its separator and reads what follows a type
// separator in an entry as an image number: Notepad++ sets that to 0x1E
// before each of its own lists, and the component's default is "?". Entries
// are values that may hold spaces ("nocase, desc"), so the separator is a
// control character that no entry holds, set before every list shown.
#pragma once

#include <cstddef>

constexpr char listSeparator = '\x1F';

// Not empty, no control character (the separator and 0x1E among them) and no
// "?": an entry the component shows whole and inserts as it stands.
bool IsWholeEntry(const char *text, size_t length);

// A value of the reference data that describes what goes there instead of
// being something to type, such as "(component name)": wrapped in brackets.
bool IsPlaceholderValue(const char *value);
