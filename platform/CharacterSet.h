// A set of byte values with a fixed answer for values at or above its size.
#pragma once

#include <vector>

class CharacterSet {
public:
    enum Base {
        setNone = 0,
        setLower = 1,
        setUpper = 2,
        setDigits = 4,
        setAlpha = setLower | setUpper,
        setAlphaNum = setAlpha | setDigits,
    };

    explicit CharacterSet(int base = setNone, const char *extra = "", int size = 0x80, bool valueAfter = false)
        : members(size > 0 ? size : 0, 0), valueAfter(valueAfter) {
        if (base & setLower)
            AddRange('a', 'z');
        if (base & setUpper)
            AddRange('A', 'Z');
        if (base & setDigits)
            AddRange('0', '9');
        AddString(extra);
    }

    void Add(int ch) {
        if (ch >= 0 && ch < static_cast<int>(members.size()))
            members[ch] = 1;
    }

    void AddString(const char *text) {
        for (const char *p = text; p && *p; ++p)
            Add(static_cast<unsigned char>(*p));
    }

    bool Contains(int ch) const {
        if (ch < 0)
            return false;
        if (ch >= static_cast<int>(members.size()))
            return valueAfter;
        return members[ch] != 0;
    }

private:
    void AddRange(char first, char last) {
        for (int ch = first; ch <= last; ++ch)
            Add(ch);
    }

    std::vector<unsigned char> members;  // one byte each: tested for nearly every character of a name
    bool valueAfter;
};
