#include "assist/ReceiverType.h"

#include <cstring>

#include "reference/MemberFunctions.h"

namespace {

constexpr int unknown = -1;

bool IsNameChar(char c) {
    return IsNameCharacter(static_cast<unsigned char>(c));
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int SkipBlanksBack(const char *text, int end) {
    while (end > 0 && IsBlankChar(text[end - 1]))
        --end;
    return end;
}

// The opening bracket that the closing one just before end closes; -1 when
// none does within the text. Strings between count as text.
int MatchingOpen(const char *text, int end, char open, char close) {
    int depth = 0;
    char quote = 0;
    for (int i = end - 1; i >= 0; --i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == close) {
            ++depth;
        } else if (c == open && --depth == 0) {
            return i;
        }
    }
    return -1;
}

bool SameWord(const char *text, int start, int end, const char *word) {
    const int length = static_cast<int>(std::strlen(word));
    if (end - start != length)
        return false;
    for (int i = 0; i < length; ++i) {
        char c = text[start + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != word[i])
            return false;
    }
    return true;
}

// The calls whose result has a type of its own.
int TypeOfCall(const char *text, int start, int end) {
    const struct {
        const char *name;
        MemberType type;
    } makers[] = {
        {"querynew", MemberType::Query}, {"queryexecute", MemberType::Query}, {"arraynew", MemberType::Array},
        {"structnew", MemberType::Struct}, {"now", MemberType::Date},
    };
    for (const auto &maker : makers)
        if (SameWord(text, start, end, maker.name))
            return static_cast<int>(maker.type);
    return unknown;
}

// The type of a value that begins at start: a literal, or a call of a maker.
int TypeOfValue(const char *text, int start, int length) {
    while (start < length && IsBlankChar(text[start]))
        ++start;
    if (start >= length)
        return unknown;
    switch (text[start]) {
    case '[': return static_cast<int>(MemberType::Array);
    case '{': return static_cast<int>(MemberType::Struct);
    case '"':
    case '\'': return static_cast<int>(MemberType::String);
    default: break;
    }
    int end = start;
    while (end < length && IsNameChar(text[end]))
        ++end;
    int after = end;
    while (after < length && IsBlankChar(text[after]))
        ++after;
    if (end == start || after >= length || text[after] != '(')
        return unknown;
    return TypeOfCall(text, start, end);
}

bool IsFunctionStart(const char *text, int start, int end) {
    return SameWord(text, start, end, "function") || SameWord(text, start, end, "cffunction");
}

// The value last assigned to the variable [start, end) before it, within the
// same function or page: the search ends at the start of a function.
int TypeOfVariable(const char *text, int start, int end) {
    const int nameLength = end - start;
    int i = start;
    while (i > 0) {
        --i;
        if (!IsNameChar(text[i]))
            continue;
        // The whole word that ends at i.
        const int wordEnd = i + 1;
        int wordStart = wordEnd;
        while (wordStart > 0 && IsNameChar(text[wordStart - 1]))
            --wordStart;
        i = wordStart;
        if (IsFunctionStart(text, wordStart, wordEnd))
            return unknown;
        if (wordEnd - wordStart != nameLength || std::memcmp(text + wordStart, text + start, nameLength) != 0)
            continue;
        if (wordStart > 0 && text[wordStart - 1] == '.')
            continue;
        int at = wordEnd;
        while (at < start && IsBlankChar(text[at]))
            ++at;
        if (at + 1 < start && text[at] == '=' && text[at + 1] != '=')
            return TypeOfValue(text, at + 1, start);
    }
    return unknown;
}

}  // namespace

bool IsNameCharacter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int GuessReceiverType(const char *text, int length) {
    if (!text || length <= 0)
        return unknown;
    const int end = SkipBlanksBack(text, length);
    if (end == 0)
        return unknown;
    const char last = text[end - 1];
    if (last == '"' || last == '\'')
        return static_cast<int>(MemberType::String);
    if (last == ']' || last == '}') {
        const bool array = last == ']';
        const int open = MatchingOpen(text, end, array ? '[' : '{', last);
        if (open < 0)
            return unknown;
        const int before = SkipBlanksBack(text, open);
        // a[1] and f(x){...} are an element and a body, not literals.
        if (before > 0 && (IsNameChar(text[before - 1]) || text[before - 1] == ')' || text[before - 1] == ']'))
            return unknown;
        return static_cast<int>(array ? MemberType::Array : MemberType::Struct);
    }
    if (last == ')') {
        const int open = MatchingOpen(text, end, '(', ')');
        if (open < 0)
            return unknown;
        const int nameEnd = SkipBlanksBack(text, open);
        int nameStart = nameEnd;
        while (nameStart > 0 && IsNameChar(text[nameStart - 1]))
            --nameStart;
        return TypeOfCall(text, nameStart, nameEnd);
    }
    if (!IsNameChar(last))
        return unknown;
    int start = end;
    while (start > 0 && IsNameChar(text[start - 1]))
        --start;
    // A property of something else, or a number, is nothing the page types.
    if ((start > 0 && text[start - 1] == '.') || (text[start] >= '0' && text[start] <= '9'))
        return unknown;
    return TypeOfVariable(text, start, end);
}
