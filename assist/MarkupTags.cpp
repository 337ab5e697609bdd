/*
 * Tells what a tag is from raw text and style numbers, keeping no state. ReadTagName parses
 * forward from a "<" and lower-cases the name, which EnclosesContent relies on because its
 * whole-word lookups compare case exactly. ReadTagName looks at no styles, so callers test the "<"
 * with IsTagStyle themselves.
 */
#include "assist/MarkupTags.h"

#include <cstring>

#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/VoidTags.h"
#include "lexer/Vocabulary.h"

namespace {

// The void elements of HTML beyond the lexer's list, which it folds as if
// they enclosed content; a closing tag for them would be wrong.
const char otherHtmlVoidTags[] = "base col embed param source track wbr keygen command ";

bool IsWholeWordIn(const char *words, const char *name) {
    const size_t length = std::strlen(name);
    // A hit inside a longer word, as "bed" in "embed", is passed over and the search goes on one
    // character later.
    for (const char *found = std::strstr(words, name); found; found = std::strstr(found + 1, name)) {
        const bool startsWord = found == words || found[-1] == ' ';
        // The space must follow even the list's last word, or that word would not be found.
        if (startsWord && found[length] == ' ')
            return true;
    }
    return false;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool IsTagStyle(int style) {
    return style == HtmlTag || style == CfTag;
}

bool EnclosesContent(const char *name) {
    if (!IsAsciiLetter(name[0]))
        return false;
    if (name[0] == 'c' && name[1] == 'f')
        return !IsCfVoidTag(name);
    return !IsWholeWordIn(HtmlVoidTags, name) && !IsWholeWordIn(otherHtmlVoidTags, name);
}

bool ReadTagName(const char *text, int length, int at, bool &closing, int &nameStart, int &nameEnd,
                 char *name) {
    if (at < 0 || at >= length || text[at] != '<')
        return false;
    int position = at + 1;
    closing = position < length && text[position] == '/';
    if (closing)
        ++position;
    nameStart = position;
    int count = 0;
    while (position < length && TagNameChars.Contains(static_cast<unsigned char>(text[position]))) {
        // 99 characters fit; a 100th returns false with name unterminated and nameEnd unset.
        if (count == tagNameRoom - 1)
            return false;
        name[count++] = LowerAscii(text[position]);
        ++position;
    }
    name[count] = '\0';
    nameEnd = position;
    return count > 0;
}
