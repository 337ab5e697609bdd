// An in-memory document for driving lexers in tests: text, styles, fold levels,
// line states and error status, with lines split as the editor splits them
// (CR, LF and CRLF all end a line).
#pragma once

#include <string>
#include <vector>

#include "platform/ILexer.h"

class MemoryDocument : public IDocument {
public:
    explicit MemoryDocument(std::string text = "", int codePage = 0);
    virtual ~MemoryDocument() = default;

    void SetText(std::string text);
    // Inserts as the editor does: the new characters have style 0, the text
    // after them keeps its styles, and each new line starts with the fold
    // level and line state of the line it was split from.
    void InsertText(int position, const std::string &inserted);
    const std::string &Text() const { return text; }
    int LineCount() const { return static_cast<int>(lineStarts.size()); }

    // Styles as stored, one byte per character.
    const std::vector<unsigned char> &Styles() const { return styles; }
    int ErrorStatus() const { return errorStatus; }
    // How often the lexer wrote anything: styles, fold levels, line states.
    int WriteCount() const { return styleWrites + levelWrites + lineStateWrites; }
    int StartStylingCount() const { return startStylingCalls; }
    // Bytes that count as lead bytes of a double-byte code page (for code page != 0).
    void SetLeadBytes(unsigned char first, unsigned char last);
    // A further range of lead bytes, as code page 932 has two.
    void AddLeadBytes(unsigned char first, unsigned char last);

    int SCI_METHOD Version() const override { return 0; }
    void SCI_METHOD SetErrorStatus(int status) override { errorStatus = status; }
    int SCI_METHOD Length() const override { return static_cast<int>(text.size()); }
    void SCI_METHOD GetCharRange(char *buffer, int position, int lengthRetrieve) const override;
    char SCI_METHOD StyleAt(int position) const override;
    int SCI_METHOD LineFromPosition(int position) const override;
    int SCI_METHOD LineStart(int line) const override;
    int SCI_METHOD GetLevel(int line) const override;
    int SCI_METHOD SetLevel(int line, int level) override;
    int SCI_METHOD GetLineState(int line) const override;
    int SCI_METHOD SetLineState(int line, int state) override;
    void SCI_METHOD StartStyling(int position, char mask) override;
    bool SCI_METHOD SetStyleFor(int length, char style) override;
    bool SCI_METHOD SetStyles(int length, const char *styles) override;
    void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
    void SCI_METHOD DecorationFillRange(int, int, int) override {}
    void SCI_METHOD ChangeLexerState(int, int) override {}
    int SCI_METHOD CodePage() const override { return codePage; }
    bool SCI_METHOD IsDBCSLeadByte(char ch) const override;

    // Fold levels and line states by line, as stored.
    std::vector<int> levels;
    std::vector<int> lineStates;

private:
    void SplitLines();

    std::string text;
    std::vector<unsigned char> styles;
    std::vector<int> lineStarts;
    int codePage;
    int errorStatus = 0;
    int stylingPosition = 0;
    int styleWrites = 0;
    int levelWrites = 0;
    int lineStateWrites = 0;
    int startStylingCalls = 0;
    bool leadBytes[256] = {};
};

// Styles a document the way the editor asks a lexer to: from the start of a
// line to the end, with the style of the character before as the initial style.
void LexFromLine(ILexer &lexer, MemoryDocument &document, int line);
void LexWhole(ILexer &lexer, MemoryDocument &document);
