// A document held the way the host holds one, shared by the Wine checks: the
// text, one style byte per character, and a fold level and a state per line.
// Lines end at CR, LF or CRLF. Reads and writes outside the text are recorded
// in outsideAccess, not performed.
//
// Header-only: every tests/windows/*.cpp is a program of its own, and only
// .cpp files there become programs.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ILexer.h"

class WineTestDocument : public IDocument {
public:
    explicit WineTestDocument(const std::string &text) : text(text), styles(text.size(), 0) {
        lineStarts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i) {
            const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            if (crlf)
                ++i;
            if (text[i] == '\r' || text[i] == '\n')
                lineStarts.push_back(static_cast<int>(i + 1));
        }
        levels.assign(lineStarts.size(), SC_FOLDLEVELBASE);
        lineStates.assign(lineStarts.size(), 0);
    }

    int SCI_METHOD Version() const override { return 1; }
    void SCI_METHOD SetErrorStatus(int status) override { errorStatus = status; }
    int SCI_METHOD Length() const override { return static_cast<int>(text.size()); }

    void SCI_METHOD GetCharRange(char *buffer, int position, int lengthRetrieve) const override {
        for (int i = 0; i < lengthRetrieve; ++i) {
            const int at = position + i;
            if (InText(at)) {
                buffer[i] = text[at];
            } else {
                buffer[i] = 0;
                outsideAccess = true;
            }
        }
    }

    char SCI_METHOD StyleAt(int position) const override {
        return InText(position) ? static_cast<char>(styles[position]) : 0;
    }

    // A search, not a walk: the timing program styles a document of 25,000 lines.
    int SCI_METHOD LineFromPosition(int position) const override {
        if (position <= 0)
            return 0;
        return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), position) - lineStarts.begin()) -
               1;
    }

    int SCI_METHOD LineStart(int line) const override {
        if (line < 0)
            return 0;
        return line < LineCount() ? lineStarts[line] : Length();
    }

    int SCI_METHOD GetLevel(int line) const override {
        return InLines(line) ? levels[line] : SC_FOLDLEVELBASE;
    }

    int SCI_METHOD SetLevel(int line, int level) override {
        if (!InLines(line))
            return SC_FOLDLEVELBASE;
        const int previous = levels[line];
        levels[line] = level;
        return previous;
    }

    int SCI_METHOD GetLineState(int line) const override { return InLines(line) ? lineStates[line] : 0; }

    int SCI_METHOD SetLineState(int line, int state) override {
        if (!InLines(line))
            return 0;
        const int previous = lineStates[line];
        lineStates[line] = state;
        return previous;
    }

    void SCI_METHOD StartStyling(int position, char) override { stylingPosition = position; }

    bool SCI_METHOD SetStyleFor(int length, char style) override {
        for (int i = 0; i < length; ++i)
            WriteStyle(static_cast<unsigned char>(style));
        return true;
    }

    bool SCI_METHOD SetStyles(int length, const char *newStyles) override {
        for (int i = 0; i < length; ++i)
            WriteStyle(static_cast<unsigned char>(newStyles[i]));
        return true;
    }

    void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
    void SCI_METHOD DecorationFillRange(int, int, int) override {}
    void SCI_METHOD ChangeLexerState(int, int) override {}
    int SCI_METHOD CodePage() const override { return 0; }
    bool SCI_METHOD IsDBCSLeadByte(char) const override { return false; }

    int LineCount() const { return static_cast<int>(lineStarts.size()); }

    std::string text;
    std::vector<unsigned char> styles;
    std::vector<int> levels;
    std::vector<int> lineStates;
    int errorStatus = 0;
    unsigned char highestStyle = 0;
    mutable bool outsideAccess = false;

private:
    bool InText(int position) const { return position >= 0 && position < Length(); }
    bool InLines(int line) const { return line >= 0 && line < LineCount(); }

    void WriteStyle(unsigned char style) {
        if (InText(stylingPosition))
            styles[stylingPosition] = style;
        else
            outsideAccess = true;
        if (style > highestStyle)
            highestStyle = style;
        ++stylingPosition;
    }

    std::vector<int> lineStarts;
    int stylingPosition = 0;
};
