// Which characters may start a step of the styling walk, by kind. The steps
// test for their own characters; the walk passes over every character whose
// kinds the current state does not ask about without running them, so a new
// step must add its characters here or it will never see them (and, for a
// character of the "always" kind, be named in MarkupWalk::MarkupSteps).
#pragma once

#include "lexer/CharacterClasses.h"

enum StepStart : unsigned char {
    startsNoStep = 0,
    startsAlways = 1,     // "<-/*#{}'\">": comments, strings, expressions, braces, tags
    startsAttribute = 2,  // " ": an attribute inside an opening ColdFusion tag
    startsWord = 4,       // a word character: a keyword, while keywords may be styled
    endsLine = 8,         // CR and LF: the walk finishes the line there
    highByte = 16,        // 128 and up: in a double-byte code page, maybe a lead byte
};

struct StepStartTable {
    unsigned char kinds[256];
};

constexpr StepStartTable MakeStepStarts() {
    StepStartTable table{};
    for (const char *ch = "<-/*#{}'\">"; *ch; ++ch)
        table.kinds[static_cast<unsigned char>(*ch)] |= startsAlways;
    table.kinds[static_cast<unsigned char>(' ')] |= startsAttribute;
    table.kinds[static_cast<unsigned char>('\r')] |= endsLine;
    table.kinds[static_cast<unsigned char>('\n')] |= endsLine;
    for (int value = 0; value < 256; ++value) {
        if (IsWordChar(value))
            table.kinds[value] |= startsWord;
        if (value >= 0x80)
            table.kinds[value] |= highByte;
    }
    return table;
}

inline constexpr StepStartTable StepStarts = MakeStepStarts();

// A character of the cursor: a byte, or a double-byte character, which
// starts no step.
inline unsigned char StepStartsOf(int ch) {
    return ch >= 0 && ch < 256 ? StepStarts.kinds[ch] : static_cast<unsigned char>(startsNoStep);
}
