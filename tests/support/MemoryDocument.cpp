/*
 * Keeps a text in memory with one style byte per character and one fold level and state per line,
 * and serves it to a lexer through the document interface. Each change of the text splits it into
 * lines again and adjusts the styles, levels and states to match, so that they stay in step.
 * Styling works as a cursor: StartStyling sets it, and each style write fills from there and moves
 * it on. Layout4 offers the same document through the interface with wider positions, narrowing
 * them and handing the work to its owner.
 */
#include "tests/support/MemoryDocument.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

MemoryDocument::MemoryDocument(std::string text, int codePage) : codePage(codePage) {
    SetText(std::move(text));
}

// The counters and layout4 are left out on purpose of the list: a copied layout4 would keep the
// other document as its owner, and a lexer given this one would read and style that one.
MemoryDocument::MemoryDocument(const MemoryDocument &other)
    : levels(other.levels),
      lineStates(other.lineStates),
      text(other.text),
      styles(other.styles),
      lineStarts(other.lineStarts),
      codePage(other.codePage),
      errorStatus(other.errorStatus),
      stylingPosition(other.stylingPosition),
      documentVersion(other.documentVersion) {
    std::copy(std::begin(other.leadBytes), std::end(other.leadBytes), std::begin(leadBytes));
}

// Counters start anew; the face keeps pointing at this document.
MemoryDocument &MemoryDocument::operator=(const MemoryDocument &other) {
    if (this != &other) {
        // Copied first and moved after, so a failed allocation leaves this document unchanged.
        MemoryDocument copy(other);
        levels = std::move(copy.levels);
        lineStates = std::move(copy.lineStates);
        text = std::move(copy.text);
        styles = std::move(copy.styles);
        lineStarts = std::move(copy.lineStarts);
        codePage = copy.codePage;
        errorStatus = copy.errorStatus;
        stylingPosition = copy.stylingPosition;
        std::copy(std::begin(copy.leadBytes), std::end(copy.leadBytes), std::begin(leadBytes));
        documentVersion = copy.documentVersion;
        styleWrites = levelWrites = lineStateWrites = startStylingCalls = startStylingWithoutMask = 0;
        outOfRangeWrites = outOfRangeReads = 0;
        interfaceReads = 0;
    }
    return *this;
}

IDocument *MemoryDocument::Interface() {
    if (!NewerLayout())
        return this;
    // What an editor of the newer layout hands over: its document, typed as
    // the lexer interface declares the argument.
    return reinterpret_cast<IDocument *>(static_cast<IDocument4 *>(&layout4));
}

void MemoryDocument::SetText(std::string newText) {
    text = std::move(newText);
    styles.assign(text.size(), 0);
    // The line arrays take their size from lineStarts, so the split has to come before them.
    SplitLines();
    levels.assign(lineStarts.size(), SC_FOLDLEVELBASE);
    lineStates.assign(lineStarts.size(), 0);
}

// Added lines take the level and state of the line the insertion falls in, and the entries below
// move down. Their number comes from splitting again, not from the breaks in `inserted`: an "x"
// put between CR and LF adds a line too.
void MemoryDocument::InsertText(int position, const std::string &inserted) {
    if (position < 0 || position > Length())
        throw std::out_of_range("InsertText outside the document");
    const int line = LineFromPosition(position);
    const int linesBefore = LineCount();
    text.insert(static_cast<size_t>(position), inserted);
    styles.insert(styles.begin() + position, inserted.size(), 0);
    SplitLines();
    const int added = LineCount() - linesBefore;
    // Completing a CR LF pair adds no line.
    if (added > 0) {
        levels.insert(levels.begin() + line + 1, added, levels[line]);
        lineStates.insert(lineStates.begin() + line + 1, added, lineStates[line]);
    }
}

// The line where the deletion starts keeps its level and state; the entries after it go, one for
// each line lost. Deleting 2 characters at 1 from "a\nb\nc" leaves "a\nc": entry 1 is erased, and
// the entry of "c" moves from 2 to 1.
void MemoryDocument::DeleteText(int position, int length) {
    if (position < 0 || length < 0 || position + length > Length())
        throw std::out_of_range("DeleteText outside the document");
    const int linesBefore = LineCount();
    const int line = LineFromPosition(position);
    text.erase(static_cast<size_t>(position), static_cast<size_t>(length));
    styles.erase(styles.begin() + position, styles.begin() + position + length);
    SplitLines();
    const int removed = linesBefore - LineCount();
    if (removed > 0) {
        levels.erase(levels.begin() + line + 1, levels.begin() + line + 1 + removed);
        lineStates.erase(lineStates.begin() + line + 1, lineStates.begin() + line + 1 + removed);
    }
}

// CR LF counts as one break, and CR or LF alone as one each: "a\r\nb" has the starts 0 and 3.
// There is at least one line even in an empty text, and a break at the end opens an empty last
// line. The starts ascend, which the binary search in LineFromPosition needs.
void MemoryDocument::SplitLines() {
    lineStarts.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\r' || text[i] == '\n')
            lineStarts.push_back(static_cast<int>(i + 1));
    }
}

void MemoryDocument::SetLeadBytes(unsigned char first, unsigned char last) {
    std::fill(std::begin(leadBytes), std::end(leadBytes), false);
    AddLeadBytes(first, last);
}

void MemoryDocument::AddLeadBytes(unsigned char first, unsigned char last) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never pass a
    // `last` of 255.
    for (int value = first; value <= last; ++value)
        leadBytes[value] = true;
}

void SCI_METHOD MemoryDocument::GetCharRange(char *buffer, int position, int lengthRetrieve) const {
    ++interfaceReads;
    // A bad range throws instead of being cut short, and the buffer is left untouched.
    if (position < 0 || lengthRetrieve < 0 || position + lengthRetrieve > Length()) {
        ++outOfRangeReads;
        throw std::out_of_range("GetCharRange outside the document");
    }
    std::copy_n(text.data() + position, lengthRetrieve, buffer);
}

char SCI_METHOD MemoryDocument::StyleAt(int position) const {
    if (position < 0 || position >= Length())
        return 0;
    return static_cast<char>(styles[position]);
}

int SCI_METHOD MemoryDocument::LineFromPosition(int position) const {
    if (position <= 0)
        return 0;
    auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
    return static_cast<int>(after - lineStarts.begin()) - 1;
}

int SCI_METHOD MemoryDocument::LineStart(int line) const {
    if (line < 0)
        return 0;
    // The line after the last one starts at the end of the text, so LineStart(line + 1) also
    // bounds the last line.
    if (line >= LineCount())
        return Length();
    return lineStarts[line];
}

int SCI_METHOD MemoryDocument::GetLevel(int line) const {
    if (line < 0 || line >= LineCount())
        return SC_FOLDLEVELBASE;
    return levels[line];
}

// Returns the level the line had before. A line outside the document changes nothing, but counts
// both as a write and as out of range.
int SCI_METHOD MemoryDocument::SetLevel(int line, int level) {
    ++levelWrites;
    if (line < 0 || line >= LineCount()) {
        ++outOfRangeWrites;
        return SC_FOLDLEVELBASE;
    }
    const int old = levels[line];
    levels[line] = level;
    return old;
}

int SCI_METHOD MemoryDocument::GetLineState(int line) const {
    if (line < 0 || line >= LineCount())
        return 0;
    return lineStates[line];
}

int SCI_METHOD MemoryDocument::SetLineState(int line, int state) {
    ++lineStateWrites;
    if (line < 0 || line >= LineCount()) {
        ++outOfRangeWrites;
        return 0;
    }
    const int old = lineStates[line];
    lineStates[line] = state;
    return old;
}

void SCI_METHOD MemoryDocument::StartStyling(int position, char) {
    ++startStylingCalls;
    stylingPosition = position;
}

// Fills from the cursor and moves it on, so calls in a row style adjacent runs: after
// StartStyling(4), a length of 3 styles 4 to 6 and the next call begins at 7. A run past the end
// throws before anything is written.
bool SCI_METHOD MemoryDocument::SetStyleFor(int length, char style) {
    ++styleWrites;
    if (length < 0 || stylingPosition + length > Length())
        throw std::out_of_range("SetStyleFor beyond the document");
    std::fill_n(styles.begin() + stylingPosition, length, static_cast<unsigned char>(style));
    stylingPosition += length;
    return true;
}

bool SCI_METHOD MemoryDocument::SetStyles(int length, const char *newStyles) {
    ++styleWrites;
    if (length < 0 || stylingPosition + length > Length())
        throw std::out_of_range("SetStyles beyond the document");
    // std::memcpy must not be given null pointers even for no bytes, and an empty document's
    // styles may have a null data().
    if (length > 0)
        std::memcpy(styles.data() + stylingPosition, newStyles, static_cast<size_t>(length));
    stylingPosition += length;
    return true;
}

bool SCI_METHOD MemoryDocument::IsDBCSLeadByte(char ch) const {
    const int value = static_cast<unsigned char>(ch);
    return codePage != 0 && leadBytes[value];
}

// Positions past the int range never reach the stored text: they count as outside it.
namespace {

// With 64-bit positions, a plain cast could turn 0x100000000 into 0, a real position; the limit
// keeps it far outside instead.
int NarrowPosition(Sci_Position position) {
    if (position > 0x7FFFFFFF)
        return 0x7FFFFFFF;
    if (position < -0x7FFFFFFF)
        return -0x7FFFFFFF;
    return static_cast<int>(position);
}

}  // namespace

void SCI_METHOD MemoryDocument::Layout4::GetCharRange(char *buffer, Sci_Position position, Sci_Position length) const {
    // Checked in the wide type, before the casts below can change the values. Throwing here also
    // counts a bad range once, as the owner's own check is not reached.
    if (position < 0 || length < 0 || position + length > owner->Length()) {
        ++owner->outOfRangeReads;
        throw std::out_of_range("GetCharRange outside the document");
    }
    owner->GetCharRange(buffer, static_cast<int>(position), static_cast<int>(length));
}

char SCI_METHOD MemoryDocument::Layout4::StyleAt(Sci_Position position) const {
    return owner->StyleAt(NarrowPosition(position));
}

Sci_Position SCI_METHOD MemoryDocument::Layout4::LineFromPosition(Sci_Position position) const {
    return owner->LineFromPosition(NarrowPosition(position));
}

Sci_Position SCI_METHOD MemoryDocument::Layout4::LineStart(Sci_Position line) const {
    return owner->LineStart(NarrowPosition(line));
}

int SCI_METHOD MemoryDocument::Layout4::GetLevel(Sci_Position line) const {
    return owner->GetLevel(NarrowPosition(line));
}

int SCI_METHOD MemoryDocument::Layout4::SetLevel(Sci_Position line, int level) {
    return owner->SetLevel(NarrowPosition(line), level);
}

int SCI_METHOD MemoryDocument::Layout4::GetLineState(Sci_Position line) const {
    return owner->GetLineState(NarrowPosition(line));
}

int SCI_METHOD MemoryDocument::Layout4::SetLineState(Sci_Position line, int state) {
    return owner->SetLineState(NarrowPosition(line), state);
}

void SCI_METHOD MemoryDocument::Layout4::StartStyling(Sci_Position position) {
    ++owner->startStylingWithoutMask;
    owner->StartStyling(NarrowPosition(position), 0);
}

bool SCI_METHOD MemoryDocument::Layout4::SetStyleFor(Sci_Position length, char style) {
    // Compared before the cast, which could make a huge length look short; the owner then checks
    // it against the cursor.
    if (length > owner->Length())
        throw std::out_of_range("SetStyleFor beyond the document");
    return owner->SetStyleFor(static_cast<int>(length), style);
}

bool SCI_METHOD MemoryDocument::Layout4::SetStyles(Sci_Position length, const char *styles) {
    if (length > owner->Length())
        throw std::out_of_range("SetStyles beyond the document");
    return owner->SetStyles(static_cast<int>(length), styles);
}

Sci_Position SCI_METHOD MemoryDocument::Layout4::LineEnd(Sci_Position line) const {
    const int next = owner->LineStart(NarrowPosition(line) + 1);
    int end = next;
    while (end > owner->LineStart(NarrowPosition(line)) &&
           (owner->text[end - 1] == '\n' || owner->text[end - 1] == '\r'))
        --end;
    return end;
}

Sci_Position SCI_METHOD MemoryDocument::Layout4::GetRelativePosition(Sci_Position start, Sci_Position offset) const {
    const Sci_Position position = start + offset;
    return position < 0 || position > owner->Length() ? -1 : position;
}

int SCI_METHOD MemoryDocument::Layout4::GetCharacterAndWidth(Sci_Position position, Sci_Position *width) const {
    if (width)
        *width = 1;
    return position >= 0 && position < owner->Length() ? static_cast<unsigned char>(owner->text[position]) : 0;
}

// Styles from the line to the end of the document, without folding. The lexer is told the style of
// the character just before, so a construct left open on earlier lines can go on; this needs those
// lines to be styled already. The cast keeps styles above 127 from turning negative.
void LexFromLine(ILexer &lexer, MemoryDocument &document, int line) {
    const int start = document.LineStart(line);
    const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
    lexer.Lex(static_cast<unsigned int>(start), document.Length() - start, initStyle, document.Interface());
}

// An end of -1, or one past the text, means the end of the document; an empty range calls neither
// step. Folding follows lexing over the same range, so it finds the new styles in place.
void LexRange(ILexer &lexer, MemoryDocument &document, int start, int end) {
    if (end == -1 || end > document.Length())
        end = document.Length();
    if (start < 0 || end <= start)
        return;
    const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
    const int length = end - start;
    lexer.Lex(static_cast<unsigned int>(start), length, initStyle, document.Interface());
    lexer.Fold(static_cast<unsigned int>(start), length, initStyle, document.Interface());
}

// Unlike LexRange, this calls the lexer for an empty document too, with a length of 0.
void LexWhole(ILexer &lexer, MemoryDocument &document) {
    LexFromLine(lexer, document, 0);
}
