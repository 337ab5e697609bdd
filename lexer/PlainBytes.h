// How far plain text runs: the bytes, from the first on, whose kinds
// (StepStarts.h) are none of the stops.
#pragma once

#include "lexer/StepStarts.h"

// For every set of stops, whether each byte value is of a kind among them:
// a byte is then tested by one comparison with its row's entry, where the
// kinds would be loaded, masked and tested.
struct PlainStopTable {
    enum : int { stopSets = 32 };  // every set of the kinds below highByte's bit
    unsigned char rows[stopSets][256];
};

constexpr PlainStopTable MakePlainStops() {
    PlainStopTable table{};
    for (int stops = 0; stops < PlainStopTable::stopSets; ++stops) {
        for (int value = 0; value < 256; ++value)
            table.rows[stops][value] = (StepStarts.kinds[value] & stops) != 0 ? 1 : 0;
    }
    return table;
}

inline constexpr PlainStopTable PlainStops = MakePlainStops();

static_assert((startsAlways | startsAttribute | startsWord | endsLine | highByte) < PlainStopTable::stopSets,
              "a set of stops without its row");

// The row of the stops, asked with each byte of a run.
inline const unsigned char *PlainStopRow(unsigned char stops) {
    return PlainStops.rows[stops];
}

inline bool StopsPlainText(char byte, const unsigned char *row) {
    return row[static_cast<unsigned char>(byte)] != 0;
}

inline bool StopsPlainText(char byte, unsigned char stops) {
    return StopsPlainText(byte, PlainStopRow(stops));
}

// Runs are a few bytes long on most pages (a tag, a quote or a line end
// follows soon), too short for wide tests to pay for setting them up; four
// bytes are tested for each test of the bound instead.
inline int CountPlainBytes(const char *bytes, int count, unsigned char stops) {
    const unsigned char *const row = PlainStopRow(stops);
    int n = 0;
    for (const int lastFour = count - 4; n <= lastFour; n += 4) {
        if (StopsPlainText(bytes[n], row))
            return n;
        if (StopsPlainText(bytes[n + 1], row))
            return n + 1;
        if (StopsPlainText(bytes[n + 2], row))
            return n + 2;
        if (StopsPlainText(bytes[n + 3], row))
            return n + 3;
    }
    while (n < count && !StopsPlainText(bytes[n], row))
        ++n;
    return n;
}
