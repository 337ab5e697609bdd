#include "lexer/ScriptComponent.h"

#include "lexer/CharacterClasses.h"

namespace {

const char *const modifiers[] = {"abstract", "final"};
const char *const declaringWords[] = {"component", "interface"};

// The head of the document, read byte by byte; -1 past its end or the limit.
class Head {
public:
    explicit Head(LexAccessor &accessor)
        : accessor(accessor),
          end(accessor.Length() < scriptComponentLookLimit ? accessor.Length() : scriptComponentLookLimit) {}

    int At(int position) {
        if (position < 0)
            return -1;
        // Past the limit the answer depends on no more bytes; short of it, a
        // read past the end depends on there being none.
        const int counted = position < scriptComponentLookLimit ? position : scriptComponentLookLimit - 1;
        if (counted > furthest)
            furthest = counted;
        if (position >= end)
            return -1;
        return static_cast<unsigned char>(accessor.SafeGetCharAt(position, 0));
    }

    int Furthest() const { return furthest; }

private:
    LexAccessor &accessor;
    const int end;
    int furthest = 0;
};

bool IsSpace(int ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsLineEnd(int ch) {
    return ch == '\r' || ch == '\n';
}

// The word (lower case) stands at the position, in any case, and ends there.
bool WordAt(Head &head, int position, const char *word) {
    for (; *word; ++word, ++position) {
        if (LowerAscii(head.At(position)) != *word)
            return false;
    }
    return true;
}

int WordLength(const char *word) {
    int length = 0;
    while (word[length])
        ++length;
    return length;
}

// The word and one white-space character after it: answers where that
// character stands, or -1.
int WordThenSpace(Head &head, int position, const char *word) {
    if (!WordAt(head, position, word))
        return -1;
    const int after = position + WordLength(word);
    return IsSpace(head.At(after)) ? after : -1;
}

// Past white space, comments and import statements; -1 when a block comment
// never ends within the part of the document looked at.
int SkipPreamble(Head &head, int position) {
    for (;;) {
        const int ch = head.At(position);
        if (IsSpace(ch)) {
            ++position;
        } else if (ch == '/' && head.At(position + 1) == '/') {
            while (head.At(position) >= 0 && !IsLineEnd(head.At(position)))
                ++position;
        } else if (ch == '/' && head.At(position + 1) == '*') {
            position += 2;
            while (!(head.At(position) == '*' && head.At(position + 1) == '/')) {
                if (head.At(position) < 0)
                    return -1;
                ++position;
            }
            position += 2;
        } else if (WordThenSpace(head, position, "import") >= 0) {
            // The statement ends at its ";" or with its line.
            position += WordLength("import");
            while (head.At(position) >= 0 && head.At(position) != ';' && !IsLineEnd(head.At(position)))
                ++position;
            if (head.At(position) == ';')
                ++position;
        } else {
            return position;
        }
    }
}

// Past "abstract" or "final" and the white space after it, if one is there.
int SkipModifier(Head &head, int position) {
    for (const char *modifier : modifiers) {
        int after = WordThenSpace(head, position, modifier);
        if (after >= 0) {
            while (IsSpace(head.At(after)))
                ++after;
            return after;
        }
    }
    return position;
}

// Where the declaring word ends, or -1 when neither word stands there.
int DeclarationEnd(Head &head, int position) {
    for (const char *word : declaringWords) {
        if (!WordAt(head, position, word))
            continue;
        const int after = position + WordLength(word);
        const int ch = head.At(after);
        if (IsSpace(ch) || ch == '{')
            return after;
    }
    return -1;
}

// The declaration's attributes may span lines, but markup or a statement
// end before the "{" means the word was text.
bool BraceFollows(Head &head, int position) {
    for (int offset = 0; offset < declarationBraceLimit; ++offset) {
        switch (head.At(position + offset)) {
        case '{':
            return true;
        case '<': case '>': case ';': case -1:
            return false;
        default:
            break;
        }
    }
    return false;
}

}  // namespace

ScriptComponentHead ReadScriptComponentHead(LexAccessor &accessor) {
    Head head(accessor);
    const int start = SkipPreamble(head, 0);
    bool component = false;
    if (start >= 0) {
        const int end = DeclarationEnd(head, SkipModifier(head, start));
        component = end >= 0 && BraceFollows(head, end);
    }
    return {component, head.Furthest()};
}
