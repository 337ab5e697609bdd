// Keywords of the open regions, "//" comments of cfscript and script blocks,
// and the cfscript keywords of expression-tag bodies.
#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/MarkupWalk.h"

// Collects the word at the cursor, lower-cased, into word (room for
// maxNameLength characters and the terminator). Answers its length, or -1
// when the word reaches the end of the range or the length limit: such a
// word is walked one character at a time.
int MarkupWalk::CollectWord(char *word) {
    int limit = static_cast<int>(rangeEnd - static_cast<unsigned int>(sc.currentPos));
    if (limit > maxNameLength)
        limit = maxNameLength;
    const BytesAhead ahead(sc, accessor, limit);
    const bool hyphens = styleSheet.active;
    int length = 0;
    while (length < limit) {
        const int ch = ahead[length];
        // Hyphenated property names are one word in a style sheet.
        if (!IsWordChar(ch) && !(hyphens && ch == '-'))
            break;
        word[length++] = LowerAscii(ch);
    }
    word[length] = '\0';
    return length == limit ? -1 : length;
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

// Styles the word with the matcher's style, and goes on to its last character.
void MarkupWalk::TakeWord(WordMatcher &matcher, int wordLength) {
    if (applyStyles) {
        const int before = Style();
        sc.SetState(matcher.style);
        SetPendingStyle(before);
    }
    ForwardOverWord(wordLength);
}

// Onto the word's last character. Word characters are single bytes that end
// no line, and a collected word ends inside the range.
void MarkupWalk::ForwardOverWord(int wordLength) {
    if (wordLength > 1)
        sc.SkipTo(sc.currentPos + wordLength - 1);
}

// Keywords of the open regions, once Keywords (MarkupWalk.h) has let the character through.
void MarkupWalk::KeywordAtCursor() {
    // A "//" comment runs to the end of its line.
    if (applyStyles && (cfScript.active || script.active) && Style() != DoubleQuoted && Style() != SingleQuoted &&
        sc.Match('/', '/'))
        sc.SetState(Comment);
    if (!IsWordChar(sc.ch))
        return;

    char word[maxNameLength + 1];
    const int length = CollectWord(word);
    if (length < 0) {
        PassLongWord();
        return;
    }
    WordMatcher *const regions[] = {&query, &cfScript, &script, &styleSheet};
    for (WordMatcher *matcher : regions) {
        if (matcher->active && matcher->words->InList(word) && matcher->AllowsKeywordIn(sc, scan)) {
            TakeWord(*matcher, length);
            return;
        }
    }
    // The body of an expression tag is cfscript, whether or not a cfscript
    // block is open.
    if (scan.inExpressionTag && cfScript.words->InList(word) && cfScript.AllowsKeyword(sc)) {
        TakeWord(cfScript, length);
        return;
    }
    ForwardOverWord(length);
}
