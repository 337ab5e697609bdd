// How far plain text runs: the bytes, from the first on, whose kinds
// (StepStarts.h) are none of the stops.
#pragma once

#include "lexer/StepStarts.h"

inline bool StopsPlainText(char byte, unsigned char stops) {
    return (StepStarts.kinds[static_cast<unsigned char>(byte)] & stops) != 0;
}

// Runs are a few bytes long on most pages (a tag, a quote or a line end
// follows soon), too short for wide tests to pay for setting them up; four
// bytes are tested for each test of the bound instead.
inline int CountPlainBytes(const char *bytes, int count, unsigned char stops) {
    int n = 0;
    for (const int lastFour = count - 4; n <= lastFour; n += 4) {
        if (StopsPlainText(bytes[n], stops))
            return n;
        if (StopsPlainText(bytes[n + 1], stops))
            return n + 1;
        if (StopsPlainText(bytes[n + 2], stops))
            return n + 2;
        if (StopsPlainText(bytes[n + 3], stops))
            return n + 3;
    }
    while (n < count && !StopsPlainText(bytes[n], stops))
        ++n;
    return n;
}
