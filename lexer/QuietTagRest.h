// How far the rest of an HTML tag runs where nothing in it but its ">" starts
// a step that acts (MarkupWalk::PassQuietTagRest says when that holds): only
// a "<", a line end, a "--" and, where they count, a "#" stop it. Attribute
// values are mostly plain words, paths and styles, so the few bytes that stop
// it are sought sixteen at a time where SSE2 is there, a byte at a time else.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quiet_tag {

// Whether the byte at, which stops the rest or is a "-", stops it: a lone
// "-" does not.
inline bool StopsAt(const char *bytes, int at, int count) {
    return bytes[at] != '-' || at + 1 == count || bytes[at + 1] == '-';
}

inline bool Stops(char byte, bool hashes) {
    return byte == '>' || byte == '<' || byte == '-' || byte == '\n' || byte == '\r' || (hashes && byte == '#');
}

}  // namespace quiet_tag

// How many of the count bytes come before the first that stops the rest (its
// ">" or another), or count when none does. A "-" at the last of them stops
// it, as the byte after it is not known.
inline int QuietTagRest(const char *bytes, int count, bool hashes) {
    int at = 0;
#if defined(__SSE2__)
    const __m128i hash = _mm_set1_epi8(hashes ? '#' : '>');
    for (; at + 16 <= count; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
        __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('>')), _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, hash));
        for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(stops)); bits != 0; bits &= bits - 1) {
            if (quiet_tag::StopsAt(bytes, at + __builtin_ctz(bits), count))
                return at + __builtin_ctz(bits);
        }
    }
#endif
    for (; at < count; ++at) {
        if (quiet_tag::Stops(bytes[at], hashes) && quiet_tag::StopsAt(bytes, at, count))
            return at;
    }
    return count;
}
