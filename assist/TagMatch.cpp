#include "assist/TagMatch.h"

#include <cstring>
#include <vector>

#include "assist/EditorText.h"
#include "assist/MarkupTags.h"
#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "platform/LexAccessor.h"

namespace {

// Room around the caret for a whole tag name and its "</".
const int nameWindow = tagNameRoom + 2;

// A piece of the text read at once. Only the styles of angle brackets
// decide anything, so those are asked of the document one by one rather
// than read for every byte of a reach of up to 128 KB.
struct StyledPiece {
    explicit StyledPiece(IDocument *document) : document(document), accessor(document) {}

    int start = 0;
    int length = 0;
    std::vector<char> text;

    void Read(int from, int to) {
        start = from;
        length = to > from ? to - from : 0;
        text.assign(static_cast<size_t>(length) + 1, '\0');
        ReadText(document, from, to, text.data());
    }
    char Char(int position) const { return text[static_cast<size_t>(position - start)]; }
    int Style(int position) const { return static_cast<unsigned char>(accessor.StyleAt(position) & StyleMask); }

private:
    IDocument *document;
    LexAccessor accessor;
};

const unsigned int indicatorLook[indicatorLookCount][2] = {
    {SCI_INDICGETSTYLE, SCI_INDICSETSTYLE},
    {SCI_INDICGETFORE, SCI_INDICSETFORE},
    {SCI_INDICGETALPHA, SCI_INDICSETALPHA},
    {SCI_INDICGETOUTLINEALPHA, SCI_INDICSETOUTLINEALPHA},
    {SCI_INDICGETUNDER, SCI_INDICSETUNDER},
};

// A tag start at position in piece with the name name: opening or closing.
enum class Found { none, opening, closing };

Found TagWithName(const StyledPiece &piece, int position, const char *name, int &nameEnd) {
    if (piece.Char(position) != '<' || !IsTagStyle(piece.Style(position)))
        return Found::none;
    bool closing = false;
    int nameStart = 0;
    char found[tagNameRoom];
    const int at = position - piece.start;
    if (!ReadTagName(piece.text.data(), piece.length, at, closing, nameStart, nameEnd, found))
        return Found::none;
    nameEnd += piece.start;
    if (std::strcmp(found, name) != 0)
        return Found::none;
    return closing ? Found::closing : Found::opening;
}

// From just after the opening tag's name: its own end, then every tag of
// that name, counting depth, until the closing tag that ends it.
bool FindClosing(IDocument *document, int from, int length, const char *name, int style, TagPair &pair) {
    const int limit = from + tagMatchReach < length ? from + tagMatchReach : length;
    int depth = 1;
    // An opening tag of the name whose ">" is still to come: "/>" undoes it.
    bool pending = true;
    char previous = 0;
    StyledPiece piece(document);
    for (int start = from; start < limit; start += tagMatchPiece) {
        const int end = start + tagMatchPiece < limit ? start + tagMatchPiece : limit;
        // A name that starts in this piece may run into the next.
        const int readEnd = end + nameWindow < length ? end + nameWindow : length;
        piece.Read(start, readEnd);
        for (int position = start; position < end; ++position) {
            const char c = piece.Char(position);
            if (c == '>' && pending && piece.Style(position) == style) {
                pending = false;
                if (previous == '/' && --depth == 0)
                    return false;  // the tag itself was self-closed
            } else if (c == '<') {
                int nameEnd = 0;
                const Found found = TagWithName(piece, position, name, nameEnd);
                if (found == Found::opening) {
                    ++depth;
                    pending = true;
                } else if (found == Found::closing && --depth == 0) {
                    pair.partnerStart = position + 2;
                    pair.partnerEnd = nameEnd;
                    return true;
                }
            }
            previous = c;
        }
    }
    return false;
}

// From just before the closing tag's "<": back through every tag of that
// name, counting depth, to the opening tag it closes. Walking backwards,
// a tag's ">" comes before its "<".
bool FindOpening(IDocument *document, int before, int length, const char *name, int style, TagPair &pair) {
    const int limit = before - tagMatchReach > 0 ? before - tagMatchReach : 0;
    int depth = 1;
    bool selfClosed = false;
    StyledPiece piece(document);
    for (int end = before; end > limit; end -= tagMatchPiece) {
        const int start = end - tagMatchPiece > limit ? end - tagMatchPiece : limit;
        const int readEnd = end + nameWindow < length ? end + nameWindow : length;
        piece.Read(start > 0 ? start - 1 : 0, readEnd);
        for (int position = end - 1; position >= start; --position) {
            const char c = piece.Char(position);
            if (c == '>' && piece.Style(position) == style) {
                selfClosed = position > piece.start && piece.Char(position - 1) == '/';
            } else if (c == '<') {
                int nameEnd = 0;
                const Found found = TagWithName(piece, position, name, nameEnd);
                if (found == Found::closing) {
                    ++depth;
                } else if (found == Found::opening && !selfClosed && --depth == 0) {
                    pair.partnerStart = position + 1;
                    pair.partnerEnd = nameEnd;
                    return true;
                }
            }
        }
    }
    return false;
}

void Fill(const EditorView &view, int start, int end) {
    view.Send(SCI_INDICATORFILLRANGE, static_cast<WPARAM>(start), static_cast<LPARAM>(end - start));
}

bool SamePair(const TagPair &a, const TagPair &b) {
    return a.nameStart == b.nameStart && a.nameEnd == b.nameEnd && a.partnerStart == b.partnerStart &&
           a.partnerEnd == b.partnerEnd;
}

}  // namespace

bool FindTagPair(IDocument *document, int caret, int length, TagPair &pair) {
    if (caret < 0 || caret > length)
        return false;
    // The name around the caret, and the "<" or "</" before it.
    StyledPiece around(document);
    const int from = caret - nameWindow > 0 ? caret - nameWindow : 0;
    const int to = caret + nameWindow < length ? caret + nameWindow : length;
    around.Read(from, to);
    int nameStart = caret;
    while (nameStart > from && TagNameChars.Contains(static_cast<unsigned char>(around.Char(nameStart - 1))))
        --nameStart;
    int open = nameStart - 1;
    if (open >= from && around.Char(open) == '/')
        --open;
    if (open < from || around.Char(open) != '<' || !IsTagStyle(around.Style(open)))
        return false;
    bool closing = false;
    int start = 0, nameEnd = 0;
    char name[tagNameRoom];
    if (!ReadTagName(around.text.data(), around.length, open - from, closing, start, nameEnd, name))
        return false;
    nameEnd += from;
    // A name that runs to the end of what was read may go on beyond it.
    if (caret > nameEnd || (nameEnd == to && to < length) || !EnclosesContent(name))
        return false;
    pair.nameStart = start + from;
    pair.nameEnd = nameEnd;
    const int style = around.Style(open);
    if (closing)
        return FindOpening(document, open, length, name, style, pair);
    return FindClosing(document, nameEnd, length, name, style, pair);
}

// Ours takes the look the user gave the editor's one.
void TagMatchMarks::CopyLook(const EditorView &view) const {
    for (const auto &pair : indicatorLook) {
        const LRESULT value = view.Send(pair[0], tagMatchIndicator);
        view.Send(pair[1], static_cast<WPARAM>(Indicator()), value);
    }
}

void TagMatchMarks::Unmark(int bufferId) {
    for (size_t i = 0; i < markedBuffers.size(); ++i)
        if (markedBuffers[i] == bufferId)
            markedBuffers.erase(markedBuffers.begin() + static_cast<long>(i));
}

void TagMatchMarks::MatchAtCaret(const EditorView &view, IDocument *document, int bufferId) {
    const int caret = view.GetCurrentPos();
    const int length = LexAccessor(document).Length();
    TagPair pair;
    const bool found = FindTagPair(document, caret, length, pair);
    if (found && marked.view == view.handle && marked.bufferId == bufferId && marked.length == length &&
        SamePair(marked.pair, pair))
        return;
    if (!found && !Marked(bufferId))
        return;
    view.Send(SCI_SETINDICATORCURRENT, static_cast<WPARAM>(Indicator()));
    if (Marked(bufferId))
        view.Send(SCI_INDICATORCLEARRANGE, 0, static_cast<LPARAM>(length));
    Unmark(bufferId);
    marked = Mark();
    if (!found)
        return;
    CopyLook(view);
    view.Send(SCI_SETINDICATORCURRENT, static_cast<WPARAM>(Indicator()));
    Fill(view, pair.nameStart, pair.nameEnd);
    Fill(view, pair.partnerStart, pair.partnerEnd);
    markedBuffers.push_back(bufferId);
    marked.view = view.handle;
    marked.bufferId = bufferId;
    marked.length = length;
    marked.pair = pair;
}

void TagMatchMarks::Forget() {
    markedBuffers.clear();
    marked = Mark();
}

void TagMatchMarks::Clear(const EditorView &view, int bufferId) {
    if (!Marked(bufferId))
        return;
    view.Send(SCI_SETINDICATORCURRENT, static_cast<WPARAM>(Indicator()));
    view.Send(SCI_INDICATORCLEARRANGE, 0, view.Send(SCI_GETLENGTH));
    Unmark(bufferId);
    marked = Mark();
}

bool TagMatchMarks::Marked(int bufferId) const {
    for (int id : markedBuffers)
        if (id == bufferId)
            return true;
    return false;
}
