/*
 * Decides from the bytes alone whether a text can stand as a list entry and whether a value is a
 * bracketed description.
 */
#include "assist/ListEntry.h"

#include <cstring>

bool IsWholeEntry(const char *text, size_t length) {
    if (!text || length == 0)
        return false;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, because a signed char of 0x80 or above would be negative and count as a
        // control character.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '?')
            return false;
    }
    return true;
}

bool IsPlaceholderValue(const char *value) {
    if (!value)
        return false;
    const size_t length = std::strlen(value);
    return length >= 2 && value[0] == '(' && value[length - 1] == ')';
}
