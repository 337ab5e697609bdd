#include "tests/support/MemoryDocument.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

MemoryDocument::MemoryDocument(std::string text, int codePage) : codePage(codePage) {
    SetText(std::move(text));
}

void MemoryDocument::SetText(std::string newText) {
    text = std::move(newText);
    styles.assign(text.size(), 0);
    lineStarts.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\r' || text[i] == '\n')
            lineStarts.push_back(static_cast<int>(i + 1));
    }
    levels.assign(lineStarts.size(), SC_FOLDLEVELBASE);
    lineStates.assign(lineStarts.size(), 0);
}

void MemoryDocument::SetLeadBytes(unsigned char first, unsigned char last) {
    leadFirst = first;
    leadLast = last;
}

void SCI_METHOD MemoryDocument::GetCharRange(char *buffer, int position, int lengthRetrieve) const {
    if (position < 0 || lengthRetrieve < 0 || position + lengthRetrieve > Length())
        throw std::out_of_range("GetCharRange outside the document");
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
    if (line >= LineCount())
        return Length();
    return lineStarts[line];
}

int SCI_METHOD MemoryDocument::GetLevel(int line) const {
    if (line < 0 || line >= LineCount())
        return SC_FOLDLEVELBASE;
    return levels[line];
}

int SCI_METHOD MemoryDocument::SetLevel(int line, int level) {
    ++levelWrites;
    if (line < 0 || line >= LineCount())
        return SC_FOLDLEVELBASE;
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
    if (line < 0 || line >= LineCount())
        return 0;
    const int old = lineStates[line];
    lineStates[line] = state;
    return old;
}

void SCI_METHOD MemoryDocument::StartStyling(int position, char) {
    ++startStylingCalls;
    stylingPosition = position;
}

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
    if (length > 0)
        std::memcpy(styles.data() + stylingPosition, newStyles, static_cast<size_t>(length));
    stylingPosition += length;
    return true;
}

bool SCI_METHOD MemoryDocument::IsDBCSLeadByte(char ch) const {
    const int value = static_cast<unsigned char>(ch);
    return codePage != 0 && value >= leadFirst && value <= leadLast;
}

void LexFromLine(ILexer &lexer, MemoryDocument &document, int line) {
    const int start = document.LineStart(line);
    const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
    lexer.Lex(static_cast<unsigned int>(start), document.Length() - start, initStyle, &document);
}

void LexWhole(ILexer &lexer, MemoryDocument &document) {
    LexFromLine(lexer, document, 0);
}
