// The bytes of a tag or attribute name held in memory, lower-cased as
// NameBytes gives them. Nearly every name is shorter than sixteen bytes:
// where SSE2 is there, such a name is classified and lower-cased at once,
// without a branch per byte, whose exit at the name's end a processor
// cannot foresee.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

#include "lexer/CharacterClasses.h"

namespace name_copy {

#if defined(__SSE2__)
// Each byte of v from lo to hi, as unsigned bytes: moved to start at the
// lowest signed byte, the range is one signed comparison.
inline __m128i InRange(__m128i v, char lo, char hi) {
    const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(-128 - lo)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + (hi - lo) + 1)));
}

// Sixteen bytes of ones then sixteen of zeros: read from 16 - n on, the
// mask of the first n bytes.
alignas(16) constexpr unsigned char firstBytesMask[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The lower-cased name bytes at the start of the sixteen bytes, zeros after
// them, stored to name; answers how many there are (16: all of them).
inline int CopySixteen(const char *bytes, char *name) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    // Setting the case bit folds "A" to "Z" onto "a" to "z" and moves no
    // other byte into them.
    const __m128i caseBit = _mm_set1_epi8('a' - 'A');
    const __m128i letter = InRange(_mm_or_si128(v, caseBit), 'a', 'z');
    // Most names are letters alone: where the first byte that is no letter
    // ends the name too, the other name bytes need not be sought.
    const unsigned notLetters = ~static_cast<unsigned>(_mm_movemask_epi8(letter)) & 0xFFFFu;
    int length = notLetters != 0 ? __builtin_ctz(notLetters) : 16;
    if (length < 16 && NameBytes.lowered[static_cast<unsigned char>(bytes[length])] != 0) {
        __m128i member = _mm_or_si128(letter, InRange(v, '0', ':'));
        member = _mm_or_si128(member, InRange(v, '-', '.'));
        // Pairs one bit apart tested at once: only "!" and "#" become "#" with
        // bit 1 set, only "[" and "_" become "_" with bit 2 set.
        member = _mm_or_si128(member, _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(2)), _mm_set1_epi8('#')));
        member = _mm_or_si128(member, _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(4)), _mm_set1_epi8('_')));
        member = _mm_or_si128(member, _mm_cmplt_epi8(v, _mm_setzero_si128()));  // 0x80 and above
        const unsigned ends = ~static_cast<unsigned>(_mm_movemask_epi8(member)) & 0xFFFFu;
        length = ends != 0 ? __builtin_ctz(ends) : 16;
    }
    const __m128i lowered = _mm_or_si128(v, _mm_and_si128(letter, caseBit));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(firstBytesMask + 16 - length));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(name), _mm_and_si128(lowered, before));
    return length;
}

// The first n bytes of from over those of to, the rest of to's sixteen
// bytes kept: a copy of any length up to sixteen in one store, without the
// branches on the length a copy of n bytes takes.
inline void OverwriteFirst(char *to, const char *from, int n) {
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i *>(firstBytesMask + 16 - n));
    const __m128i kept = _mm_andnot_si128(mask, _mm_loadu_si128(reinterpret_cast<const __m128i *>(to)));
    const __m128i taken = _mm_and_si128(mask, _mm_loadu_si128(reinterpret_cast<const __m128i *>(from)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_or_si128(kept, taken));
}
#endif

}  // namespace name_copy

// Copies the name of length bytes and its terminator from name, which holds
// sixteen bytes at least, to a buffer of sixteen bytes at least; the bytes
// after the terminator stay as they were.
inline void CopyNameWithTerminator(char *to, const char *name, int length) {
#if defined(__SSE2__)
    if (length < 16) {
        name_copy::OverwriteFirst(to, name, length + 1);
        return;
    }
#endif
    std::memcpy(to, name, static_cast<size_t>(length) + 1);
}

// Copies the lower-cased name bytes from bytes on into name, at most limit
// of them, and answers how many there were. At least limit bytes must be
// readable from bytes, and name must hold limit bytes; when limit is 16 or
// more, the bytes of name from the answer up to the 16th are set to zero.
inline int CopyLoweredName(const char *bytes, int limit, char *name) {
    int length = 0;
#if defined(__SSE2__)
    if (limit >= 16) {
        length = name_copy::CopySixteen(bytes, name);
        if (length < 16)
            return length;
    }
#endif
    while (length < limit) {
        const char lowered = NameBytes.lowered[static_cast<unsigned char>(bytes[length])];
        if (lowered == 0)
            break;
        name[length++] = lowered;
    }
#if !defined(__SSE2__)
    if (limit >= 16 && length < 16)
        std::memset(name + length, 0, static_cast<size_t>(16 - length));
#endif
    return length;
}
