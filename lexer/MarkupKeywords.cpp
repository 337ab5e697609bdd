// Keywords of the open regions, "//" comments of cfscript and script blocks,
// and the cfscript keywords of expression-tag bodies.
#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/MarkupWalk.h"
#include "lexer/NameCopy.h"

#include <cstring>

namespace {

// A collected word and the zeros that fill up its hash's last block.
constexpr int wordRoom =
    static_cast<int>((MarkupWalk::maxNameLength / WordList::hashBlock + 1) * WordList::hashBlock);

// Each byte's lower-cased value when it belongs to a word, else 0: one table
// read tells both. In a style sheet "-" belongs too, since hyphenated
// property names are one word there.
struct WordByteTable {
    unsigned char lowered[256];
};

constexpr WordByteTable MakeWordBytes(bool hyphens) {
    WordByteTable table{};
    for (int ch = 0; ch < 256; ++ch) {
        // Lower-cased as LowerAscii does, which a constant expression cannot call.
        if (IsWordChar(ch) || (hyphens && ch == '-'))
            table.lowered[ch] = static_cast<unsigned char>(ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch);
    }
    return table;
}

constexpr WordByteTable WordBytes = MakeWordBytes(false);
constexpr WordByteTable StyleSheetWordBytes = MakeWordBytes(true);

// Copies the word's bytes lower-cased into word, from the count already
// copied on, up to limit bytes; answers how many there are then.
template <typename ByteAt>
int CopyWord(ByteAt byteAt, int from, int limit, const WordByteTable &table, char *word) {
    int length = from;
    for (; length < limit; ++length) {
        const unsigned char lowered = table.lowered[byteAt(length)];
        if (lowered == 0)
            break;
        word[length] = static_cast<char>(lowered);
    }
    return length;
}

#if defined(__SSE2__)
// The lower-cased word bytes at the start of the sixteen bytes, zeros after
// them, stored to word; answers how many there are (16: all of them). No
// branch per byte, whose exit at the word's end a processor cannot foresee.
// In a style sheet "-" is a word byte too.
template <bool hyphens>
int CopySixteen(const char *bytes, char *word) {
    using name_copy::InRange;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    // Setting the case bit folds "A" to "Z" onto "a" to "z" and moves no
    // other byte into them.
    const __m128i caseBit = _mm_set1_epi8('a' - 'A');
    const __m128i letter = InRange(_mm_or_si128(v, caseBit), 'a', 'z');
    __m128i member = _mm_or_si128(letter, InRange(v, '0', '9'));
    member = _mm_or_si128(member, _mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
    member = _mm_or_si128(member, _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
    if constexpr (hyphens)
        member = _mm_or_si128(member, _mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
    const unsigned ends = ~static_cast<unsigned>(_mm_movemask_epi8(member)) & 0xFFFFu;
    const int length = ends != 0 ? __builtin_ctz(ends) : 16;
    const __m128i lowered = _mm_or_si128(v, _mm_and_si128(letter, caseBit));
    const __m128i before =
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(name_copy::firstBytesMask + 16 - length));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(word), _mm_and_si128(lowered, before));
    return length;
}
#endif

// The zeros after a word up to the end of its hash's last block.
void PadWord(char *word, int length) {
    const size_t padded = (static_cast<size_t>(length) / WordList::hashBlock + 1) * WordList::hashBlock;
    std::memset(word + length, 0, padded - static_cast<size_t>(length));
}

// The styles, a bit each, in which a matcher allows its keywords.
constexpr uint32_t StylesWhere(bool (*allows)(int style)) {
    uint32_t styles = 0;
    for (int style = 0; style <= StyleMask; ++style) {
        if (allows(style))
            styles |= 1u << style;
    }
    return styles;
}

}  // namespace

// The gates' answers for every style, taken anew wherever a region or an
// expression tag opens or closes. Keywords may be styled inside an
// expression tag in any style but a block comment; in an open region, in
// any style but a block comment and, for the query region, a ColdFusion
// tag, for the others a "//" comment. A word may be styled where, besides,
// some open region allows its keywords in the style. Elsewhere a word
// changes nothing (no listed word gets a style, and no step starts inside
// it), so it passes as plain text. The style sheet keeps the wider gate:
// "-" belongs to its words, and a word taken whole passes a "--" that plain
// text stops at.
void MarkupWalk::UpdateGates() {
    constexpr uint32_t all = ~0u;
    constexpr uint32_t cfScriptAllows = StylesWhere(CfScriptMatcher::AllowsKeywordInStyle);
    uint32_t keywords = 0;
    if (query.active)
        keywords |= ~(1u << CfTag);
    if (cfScript.active || script.active || styleSheet.active)
        keywords |= ~(1u << Comment);
    if (scan.inExpressionTag)
        keywords = all;
    keywords &= ~(1u << BlockComment);
    keywordGateStyles = keywords;

    uint32_t words = 0;
    if (styleSheet.active)
        words = all;
    else if (!applyStyles)
        words = 0;
    else if (scan.inExpressionTag)
        words = cfScriptAllows;
    else if (query.active || script.active)
        words = ~(1u << Expression);
    else if (cfScript.active)
        words = cfScriptAllows;
    wordGateStyles = keywords & words;
}

// Collects the word at the cursor, lower-cased, into word (room for wordRoom
// bytes; no terminator, the lists take the length, but zeros up to the end
// of the hash's last block), with its hash for the keyword lists. Answers
// its length, or -1 when the word reaches the end of the range or the
// length limit: such a word is walked one character at a time. window
// receives the accessor's bytes from the cursor on when the word was read
// from them, else null; it then holds two bytes past the word's end at least.
int MarkupWalk::CollectWord(char *word, uint32_t &hash, const char *&window) {
    const int rangeLeft = static_cast<int>(rangeEnd - static_cast<unsigned int>(sc.currentPos));
    int available = 0;
    window = accessor.BufferFrom(sc.currentPos, available);
    int length = 0;
#if defined(__SSE2__)
    // Nearly always the window holds sixteen bytes and the two after a
    // shorter word, even near its end. Such a word is within the length
    // limit: only the range's end may cut it.
    if (available >= 18) {
        length = styleSheet.active ? CopySixteen<true>(window, word) : CopySixteen<false>(window, word);
        if (length < 16) {
            if (length >= rangeLeft)
                return -1;
            hash = WordList::HashPadded(word, static_cast<size_t>(length));
            return length;
        }
    }
#endif
    // A longer word is read from the window when it holds the whole stretch
    // and the byte after it, else through the cursor.
    const int limit = rangeLeft < maxNameLength ? rangeLeft : maxNameLength;
    const WordByteTable &table = styleSheet.active ? StyleSheetWordBytes : WordBytes;
    if (available > limit) {
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(window);
        length = CopyWord([bytes](int n) { return bytes[n]; }, length, limit, table, word);
    } else {
        window = nullptr;
        length = CopyWord([this](int n) { return sc.GetRelative(n); }, length, limit, table, word);
    }
    if (length >= limit)
        return -1;
    PadWord(word, length);
    hash = WordList::HashPadded(word, static_cast<size_t>(length));
    return length;
}

// A word that CollectWord cannot hold is walked one character at a time, and
// from each of its characters but the last maxNameLength - 1 the word ahead
// is as long again: nothing happens at them. The cursor goes straight on to
// the last of them, so that a long word costs one reading, not one per
// character; the walk then goes on as before. Where the walk pauses before
// that (Walk), it stops there, as it would have.
void MarkupWalk::PassLongWord() {
    const long long here = sc.currentPos;
    const long long end = static_cast<long long>(stopAt) + maxNameLength < rangeEnd
                              ? static_cast<long long>(stopAt) + maxNameLength
                              : static_cast<long long>(rangeEnd);
    if (end - here <= maxNameLength)
        return;
    const bool hyphens = styleSheet.active;
    long long wordEnd = here;
    while (wordEnd < end) {
        int available = 0;
        const char *bytes = accessor.BufferFrom(static_cast<int>(wordEnd), available);
        const long long count = available < end - wordEnd ? available : end - wordEnd;
        if (count <= 0)
            break;
        long long taken = 0;
        while (taken < count &&
               (IsWordChar(static_cast<unsigned char>(bytes[taken])) || (hyphens && bytes[taken] == '-')))
            ++taken;
        wordEnd += taken;
        if (taken < count)
            break;
    }
    long long last = wordEnd - maxNameLength;
    if (last > static_cast<long long>(stopAt))
        last = stopAt;
    if (last > here)
        sc.SkipTo(static_cast<int>(last));
}

// Styles the word at the cursor with the matcher's style, up to the character after it.
void MarkupWalk::TakeWord(const WordMatcher &matcher) {
    if (applyStyles) {
        const int before = Style();
        sc.SetState(matcher.style);
        SetPendingStyle(before);
    }
}

// Onto the word's last character. Word characters are single bytes that end
// no line, and a collected word ends inside the range.
void MarkupWalk::ForwardOverWord(int wordLength) {
    if (wordLength > 1)
        sc.SkipTo(sc.currentPos + wordLength - 1);
}

// The first open region that lists the word and allows it where it stands,
// in the order query, cfscript, script, style; none answers null. The body of
// an expression tag is cfscript, whether or not a cfscript block is open. The
// cheap tests of the state come before the lookup; the style sheet's, which
// reads back, after it. The word is padded as CollectWord leaves it.
WordMatcher *MarkupWalk::KeywordRegion(const char *word, int length, uint32_t hash) {
    const size_t size = static_cast<size_t>(length);
    if (query.active && query.AllowsKeywordIn(sc, scan) && query.words->InListPadded(word, size, hash))
        return &query;
    if ((cfScript.active || scan.inExpressionTag) && cfScript.AllowsKeywordIn(sc, scan) &&
        cfScript.words->InListPadded(word, size, hash))
        return &cfScript;
    if (script.active && script.AllowsKeywordIn(sc, scan) && script.words->InListPadded(word, size, hash))
        return &script;
    if (styleSheet.active && styleSheet.words->InListPadded(word, size, hash) && styleSheet.AllowsKeywordIn(sc, scan))
        return &styleSheet;
    return nullptr;
}

// The word at the cursor, styled when an open region lists it. Answers its
// length, or -1 for a word too long to collect, which is passed already.
int MarkupWalk::StyleWordAtCursor(const char *&window) {
    char word[wordRoom];
    uint32_t hash = 0;
    const int length = CollectWord(word, hash, window);
    if (length < 0) {
        PassLongWord();
        return -1;
    }
    if (const WordMatcher *const region = KeywordRegion(word, length, hash))
        TakeWord(*region);
    return length;
}

// Keywords of the open regions, once Keywords (MarkupWalk.h) has let the character through.
void MarkupWalk::KeywordAtCursor() {
    // A "//" comment runs to the end of its line.
    if (sc.ch == '/') {
        if (applyStyles && (cfScript.active || script.active) && Style() != DoubleQuoted &&
            Style() != SingleQuoted && sc.chNext == '/')
            sc.SetState(Comment);
        return;
    }
    if (!IsWordChar(sc.ch))
        return;
    const char *window = nullptr;
    const int length = StyleWordAtCursor(window);
    if (length > 0)
        ForwardOverWord(length);
}

// The walk's keyword step, at a word character: as KeywordAtCursor followed
// by Advance, which the walk then leaves out. A word read from the window
// (nearly every one) hands the cursor the bytes at its end, so the cursor
// goes on past it at once. Answers whether it did; otherwise the cursor
// stands on the word's last character, as KeywordAtCursor leaves it.
bool MarkupWalk::WordAtCursor() {
    const char *window = nullptr;
    const int length = StyleWordAtCursor(window);
    if (length < 0)
        return false;
    // In a code page with lead bytes a word's high bytes may pair up with
    // the bytes after them: only the moves one by one step over those, and
    // SkipPastRun leaves the cursor to them.
    if (window && length > 0 &&
        sc.SkipPastRun(sc.currentPos + length - 1, window[length], window[length + 1]))
        return true;
    ForwardOverWord(length);
    return false;
}
