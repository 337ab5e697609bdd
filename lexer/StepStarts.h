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

// Over every value a cursor's character takes: a double-byte character is
// at most 0xFFFF, and starts no step.
struct StepStartTable {
    unsigned char kinds[0x10000];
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

// The steps a character of the "always" kind starts, by which
// MarkupWalk::MarkupSteps dispatches it in one jump. "other" runs them all.
enum class MarkupStep : unsigned char {
    other,
    angle,  // "<"
    dash,   // "-"
    slash,
    star,
    hash,
    brace,
    singleQuote,
    doubleQuote,
    tagEnd,  // ">"
};

struct MarkupStepTable {
    MarkupStep steps[256];
};

constexpr MarkupStepTable MakeMarkupSteps() {
    MarkupStepTable table{};
    table.steps[static_cast<unsigned char>('<')] = MarkupStep::angle;
    table.steps[static_cast<unsigned char>('-')] = MarkupStep::dash;
    table.steps[static_cast<unsigned char>('/')] = MarkupStep::slash;
    table.steps[static_cast<unsigned char>('*')] = MarkupStep::star;
    table.steps[static_cast<unsigned char>('#')] = MarkupStep::hash;
    table.steps[static_cast<unsigned char>('{')] = MarkupStep::brace;
    table.steps[static_cast<unsigned char>('}')] = MarkupStep::brace;
    table.steps[static_cast<unsigned char>('\'')] = MarkupStep::singleQuote;
    table.steps[static_cast<unsigned char>('"')] = MarkupStep::doubleQuote;
    table.steps[static_cast<unsigned char>('>')] = MarkupStep::tagEnd;
    return table;
}

inline constexpr MarkupStepTable MarkupStepOf = MakeMarkupSteps();

// Every character of the "always" kind has its steps named, and only those.
constexpr bool StepsNamedForAlwaysKind() {
    for (int value = 0; value < 256; ++value) {
        const bool always = (StepStarts.kinds[value] & startsAlways) != 0;
        if (always != (MarkupStepOf.steps[value] != MarkupStep::other))
            return false;
    }
    return true;
}
static_assert(StepsNamedForAlwaysKind(), "a character of the always kind without its steps in MarkupStepOf");

// A character of the cursor: a byte, or a double-byte character, which
// starts no step.
inline unsigned char StepStartsOf(int ch) {
    return StepStarts.kinds[static_cast<unsigned short>(ch)];
}
