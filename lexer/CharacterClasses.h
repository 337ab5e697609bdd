// What belongs to a tag name, an attribute name or a keyword word, and how
// names are lower-cased before they are looked up.
#pragma once

#include "platform/CharacterSet.h"

// Letters, digits and ".-_:!#["; every value from 128 up counts too, so the
// bytes of a UTF-8 letter stay inside a name.
extern const CharacterSet TagNameChars;

// Letters, digits, "." and "_" below 128; nothing above. Asked of nearly
// every byte of a keyword region, so answered from a table.
struct WordCharTable {
    bool members[256];
};

constexpr WordCharTable MakeWordChars() {
    WordCharTable table{};
    for (int ch = 0; ch < 256; ++ch)
        table.members[ch] = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                            ch == '.' || ch == '_';
    return table;
}

inline constexpr WordCharTable WordChars = MakeWordChars();

constexpr bool IsWordChar(int ch) {
    return ch >= 0 && ch < 256 && WordChars.members[ch];
}

// Only "A" to "Z" change: other bytes reach the keyword sets as they are.
inline char LowerAscii(int ch) {
    if (ch >= 'A' && ch <= 'Z')
        ch += 'a' - 'A';
    return static_cast<char>(ch);
}

// The bytes of TagNameChars as tag and attribute names are looked up
// (lower-cased as LowerAscii does), 0 for every byte that ends a name: one
// read per byte of a name instead of a test and a change of case.
struct NameByteTable {
    char lowered[256];
};

constexpr NameByteTable MakeNameBytes() {
    NameByteTable table{};
    for (int ch = 0; ch < 256; ++ch) {
        const bool member = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                            ch == '.' || ch == '-' || ch == '_' || ch == ':' || ch == '!' || ch == '#' ||
                            ch == '[' || ch >= 0x80;
        if (member)
            table.lowered[ch] = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 'a' - 'A' : ch);
    }
    return table;
}

inline constexpr NameByteTable NameBytes = MakeNameBytes();
