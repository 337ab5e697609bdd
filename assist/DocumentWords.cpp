/*
 * Walks a window of text around the caret, buffer by buffer, and gathers the words that continue
 * what was typed. A word grows byte by byte and is dropped at the first byte that differs; at its
 * end, finish decides whether it joins the list. The open word outlives each buffer, so one split
 * between two is read whole.
 */
#include "assist/DocumentWords.h"

#include <set>

#include "assist/ListEntry.h"
#include "platform/CompletionOrder.h"

namespace {

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void AppendDocumentWords(LexAccessor &accessor, int caret, int wordStart, const char *typed, size_t length,
                         std::string &list) {
    if (length == 0 || caret < 0 || caret > accessor.Length())
        return;
    const int first = caret > documentWordReach ? caret - documentWordReach : 0;
    // Compared by subtraction, so the sum is formed only when it lies inside the document: caret
    // 40000 in 50000 bytes gives the window 7232 to 50000.
    const int end = accessor.Length() - caret > documentWordReach ? caret + documentWordReach : accessor.Length();
    std::set<std::string> seen;
    std::string word;
    int wordAt = -1;
    // A word cut by the window's start is no word of its own.
    bool inCutWord = first > 0 && IsWordByte(accessor[first - 1]);
    auto finish = [&](void) {
        // A word equal to the typed text adds nothing and is left out. The insertion comes last,
        // so seen counts listed words only.
        if (wordAt >= 0 && wordAt != wordStart && word.size() > length && word.size() <= documentWordLength &&
            CompareCompletionPrefix(typed, length, word.data(), word.size()) == 0 && seen.insert(word).second) {
            list += listSeparator;
            list += word;
        }
        word.clear();
        wordAt = -1;
    };
    int position = first;
    while (position < end && seen.size() < documentWordCount) {
        int available = 0;
        const char *bytes = accessor.BufferFrom(position, available);
        const int count = available < end - position ? available : end - position;
        if (count <= 0)
            break;
        for (int i = 0; i < count; ++i) {
            const char c = bytes[i];
            if (!IsWordByte(c)) {
                inCutWord = false;
                finish();
                continue;
            }
            if (inCutWord)
                continue;
            if (wordAt < 0)
                wordAt = position + i;
            // A word whose start differs from the typed text is skipped unread.
            const size_t at = word.size();
            // With "pa" typed, "print" fails at its "r", and inCutWord skips the rest up to the
            // next non-word byte.
            if (at < length && CompareCompletionPrefix(typed + at, 1, &c, 1) != 0) {
                inCutWord = true;
                word.clear();
                wordAt = -1;
                continue;
            }
            // Growth stops at 65 bytes, one past the limit, enough for finish to reject the word.
            if (at <= documentWordLength)
                word += c;
        }
        position += count;
    }
    // A word that runs on past the window's end is cut: left out.
    if (!(end < accessor.Length() && IsWordByte(accessor[end])))
        finish();
}
