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

// Splits a text into lines once, at construction, and then keeps what a lexer writes about it in
// plain vectors that a check can read afterwards. Styling works through a cursor: StartStyling
// places it, and SetStyleFor and SetStyles write from there and move it on, so their effect
// depends on the calls before. WineTestDocument4 keeps one of these as its store and forwards to
// it after narrowing positions to int, so both interfaces leave their results in the same fields.
class WineTestDocument : public IDocument {
public:
    explicit WineTestDocument(const std::string &text) : text(text), styles(text.size(), 0) {
        lineStarts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i) {
            const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            // Stepping onto the LF makes the pair count as one line end, with the next line
            // starting behind both.
            if (crlf)
                ++i;
            if (text[i] == '\r' || text[i] == '\n')
                lineStarts.push_back(static_cast<int>(i + 1));
        }
        levels.assign(lineStarts.size(), SC_FOLDLEVELBASE);
        lineStates.assign(lineStarts.size(), 0);
    }

    int SCI_METHOD Version() const override { return dvLineEnd; }
    void SCI_METHOD SetErrorStatus(int status) override { errorStatus = status; }
    int SCI_METHOD Length() const override { return static_cast<int>(text.size()); }

    // Every requested byte is written: positions outside the text give 0 and set the flag. A zero
    // or negative length leaves the buffer untouched.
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

    // A position outside the text reads as style 0 and leaves outsideAccess as it was.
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

    // A line past the last one starts at the text's end, so LineStart(line + 1) bounds the last
    // line too.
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

    // The mask is ignored, so whole style bytes are stored. The position isn't tested here but at
    // each write.
    void SCI_METHOD StartStyling(int position, char) override { stylingPosition = position; }

    // True says nothing about bounds: a run that leaves the text still succeeds here and shows in
    // outsideAccess.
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
    // Once set it stays set for the life of the object; mutable because const reads record here
    // too.
    mutable bool outsideAccess = false;

private:
    bool InText(int position) const { return position >= 0 && position < Length(); }
    bool InLines(int line) const { return line >= 0 && line < LineCount(); }

    // The cursor moves on even when the write is dropped, so later bytes keep their places: in a
    // text of two or more characters, three styles from position -1 set the flag once and then
    // fill positions 0 and 1.
    void WriteStyle(unsigned char style) {
        if (InText(stylingPosition))
            styles[stylingPosition] = style;
        else
            outsideAccess = true;
        if (style > highestStyle)
            highestStyle = style;
        ++stylingPosition;
    }

    // Ascending and beginning with 0, as the binary search needs.
    std::vector<int> lineStarts;
    int stylingPosition = 0;
};

// The same document as Scintilla 4 and 5 hand it over: pointer-sized
// positions, StartStyling without a mask, Version 2 (or any number given).
class WineTestDocument4 : public IDocument4 {
public:
    explicit WineTestDocument4(const std::string &text, int version = dvRelease4) : store(text), version(version) {}

    // What a lexer's Lex takes: the document, typed as the first interface declares it.
    IDocument *Handed() { return reinterpret_cast<IDocument *>(static_cast<IDocument4 *>(this)); }

    int SCI_METHOD Version() const override { return version; }
    void SCI_METHOD SetErrorStatus(int status) override { store.SetErrorStatus(status); }
    Sci_Position SCI_METHOD Length() const override { return store.Length(); }
    // A range refused by Fits sets the flag and leaves the buffer's old bytes in place. One that
    // merely runs past the text goes on to the store, which fills the rest with zeros.
    void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position length) const override {
        if (!Fits(position) || !Fits(length) || !Fits(position + length)) {
            store.outsideAccess = true;
            return;
        }
        store.GetCharRange(buffer, static_cast<int>(position), static_cast<int>(length));
    }
    char SCI_METHOD StyleAt(Sci_Position position) const override {
        return Fits(position) ? store.StyleAt(static_cast<int>(position)) : 0;
    }
    Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override {
        // A position beyond int, of either sign, counts as the text's end and so gives the last
        // line.
        return store.LineFromPosition(Fits(position) ? static_cast<int>(position) : store.Length());
    }
    Sci_Position SCI_METHOD LineStart(Sci_Position line) const override {
        return Fits(line) ? store.LineStart(static_cast<int>(line)) : store.Length();
    }
    int SCI_METHOD GetLevel(Sci_Position line) const override {
        return Fits(line) ? store.GetLevel(static_cast<int>(line)) : SC_FOLDLEVELBASE;
    }
    int SCI_METHOD SetLevel(Sci_Position line, int level) override {
        return Fits(line) ? store.SetLevel(static_cast<int>(line), level) : SC_FOLDLEVELBASE;
    }
    int SCI_METHOD GetLineState(Sci_Position line) const override {
        return Fits(line) ? store.GetLineState(static_cast<int>(line)) : 0;
    }
    int SCI_METHOD SetLineState(Sci_Position line, int state) override {
        return Fits(line) ? store.SetLineState(static_cast<int>(line), state) : 0;
    }
    // The count lets a check tell that styling came in through this interface. A position beyond
    // int puts the cursor at the text's end, where the next style byte written sets outsideAccess.
    void SCI_METHOD StartStyling(Sci_Position position) override {
        ++startStylingCalls;
        store.StartStyling(Fits(position) ? static_cast<int>(position) : store.Length(), 0);
    }
    bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override {
        if (!Fits(length)) {
            store.outsideAccess = true;
            return false;
        }
        return store.SetStyleFor(static_cast<int>(length), style);
    }
    bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override {
        if (!Fits(length)) {
            store.outsideAccess = true;
            return false;
        }
        return store.SetStyles(static_cast<int>(length), styles);
    }
    void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
    void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override {}
    void SCI_METHOD ChangeLexerState(Sci_Position, Sci_Position) override {}
    int SCI_METHOD CodePage() const override { return store.CodePage(); }
    bool SCI_METHOD IsDBCSLeadByte(char ch) const override { return store.IsDBCSLeadByte(ch); }
    // Points into the store's own string, so it holds only while that string lives unchanged.
    const char *SCI_METHOD BufferPointer() override { return store.text.c_str(); }
    int SCI_METHOD GetLineIndentation(Sci_Position) override { return 0; }
    Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override { return LineStart(line + 1); }
    Sci_Position SCI_METHOD GetRelativePosition(Sci_Position start, Sci_Position offset) const override {
        return start + offset;
    }
    int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *width) const override {
        if (width)
            *width = 1;
        return Fits(position) && position < Length() ? static_cast<unsigned char>(store.text[position]) : 0;
    }

    WineTestDocument store;
    int version;
    int startStylingCalls = 0;

private:
    // Positions past the int range lie outside any test document.
    static bool Fits(Sci_Position value) { return value >= -0x7FFFFFFF && value <= 0x7FFFFFFF; }
};
