// A list text for the editor's autocompletion, built in a buffer of fixed
// room: entries separated by single spaces. An entry that does not fit whole
// is left out, so the list never ends in a piece of a name.
#pragma once

#include <cstring>

template <int room>
class ListText {
public:
    static_assert(room > 1, "room for at least one character and the terminator");

    // Appends text followed by suffix as one entry; false when it did not fit.
    bool Append(const char *text, const char *suffix = "") {
        const size_t textLength = std::strlen(text);
        const size_t suffixLength = std::strlen(suffix);
        const size_t separator = length > 0 ? 1 : 0;
        const size_t capacity = room - 1;
        if (textLength + suffixLength == 0 || length >= capacity ||
            separator + textLength + suffixLength > capacity - length)
            return false;
        if (separator)
            buffer[length++] = ' ';
        std::memcpy(buffer + length, text, textLength);
        length += textLength;
        std::memcpy(buffer + length, suffix, suffixLength);
        length += suffixLength;
        buffer[length] = '\0';
        return true;
    }

    bool Empty() const { return length == 0; }
    const char *Text() const { return buffer; }

private:
    char buffer[room] = {};
    size_t length = 0;
};
