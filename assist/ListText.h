// A list text for the editor's autocompletion, built in a buffer of fixed
// room: entries separated by the list separator (ListEntry.h). An entry that
// does not fit whole, or that is no whole entry, is left out, so the list
// never ends in a piece of a name and never splits a value.
#pragma once

#include <cstring>

#include "assist/ListEntry.h"

template <int room>
class ListText {
public:
    static_assert(room > 1, "room for at least one character and the terminator");

    // Appends text followed by suffix as one entry; false when it was left out.
    bool Append(const char *text, const char *suffix = "") {
        const size_t textLength = std::strlen(text);
        const size_t suffixLength = std::strlen(suffix);
        const size_t separator = length > 0 ? 1 : 0;
        const size_t capacity = room - 1;
        if (textLength + suffixLength == 0 || length >= capacity ||
            separator + textLength + suffixLength > capacity - length)
            return false;
        if (!IsWholeEntry(text, textLength) || (suffixLength > 0 && !IsWholeEntry(suffix, suffixLength)))
            return false;
        if (separator)
            buffer[length++] = listSeparator;
        std::memcpy(buffer + length, text, textLength);
        length += textLength;
        std::memcpy(buffer + length, suffix, suffixLength);
        length += suffixLength;
        buffer[length] = '\0';
        return true;
    }

    bool Empty() const { return length == 0; }
    const char *Text() const { return buffer; }
    size_t Length() const { return length; }

private:
    char buffer[room] = {};
    size_t length = 0;
};
