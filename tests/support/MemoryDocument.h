// An in-memory document for driving lexers in tests: text, styles, fold levels,
// line states and error status, with lines split as the editor splits them
// (CR, LF and CRLF all end a line).
//
// It presents either document layout: as itself, the first one (Version 0 or
// 1, as set); through Interface() after SetVersion(2) or any other number,
// the newer one with pointer-sized positions, as Scintilla 4 and 5 hand it.
#pragma once

#include <string>
#include <vector>

#include "platform/ILexer.h"

class MemoryDocument : public IDocument {
public:
    explicit MemoryDocument(std::string text = "", int codePage = 0);
    virtual ~MemoryDocument() = default;
    MemoryDocument(const MemoryDocument &other);
    MemoryDocument &operator=(const MemoryDocument &other);

    // What Version answers, and so which layout Interface() hands out.
    void SetVersion(int version) { documentVersion = version; }
    // The same bytes in another code page, styles and all, as after the user
    // picks another encoding and before the editor styles again.
    void SetCodePage(int page) { codePage = page; }
    int DocumentVersion() const { return documentVersion; }
    bool NewerLayout() const { return documentVersion != dvOriginal && documentVersion != dvLineEnd; }
    // The pointer an editor of that layout passes to Lex.
    IDocument *Interface();
    // StartStyling calls that came through the newer layout (no mask).
    int StartStylingWithoutMaskCount() const { return startStylingWithoutMask; }

    void SetText(std::string text);
    // Inserts as the editor does: the new characters have style 0, the text
    // after them keeps its styles, and each new line starts with the fold
    // level and line state of the line it was split from.
    void InsertText(int position, const std::string &inserted);
    // Removes as the editor does: the lines the range held are joined, each
    // keeping the fold level and line state of the first.
    void DeleteText(int position, int length);
    const std::string &Text() const { return text; }
    int LineCount() const { return static_cast<int>(lineStarts.size()); }

    // Styles as stored, one byte per character.
    const std::vector<unsigned char> &Styles() const { return styles; }
    int ErrorStatus() const { return errorStatus; }
    // How often the lexer wrote anything: styles, fold levels, line states.
    int WriteCount() const { return styleWrites + levelWrites + lineStateWrites; }
    int StartStylingCount() const { return startStylingCalls; }
    // Fold levels and line states written for a line the document does not
    // have; the editor drops them, so nothing else notices.
    int OutOfRangeWrites() const { return outOfRangeWrites; }
    // Text asked for outside the document (GetCharRange then throws, which
    // a caller that catches everything would hide).
    int OutOfRangeReads() const { return outOfRangeReads; }
    // How often anything read the document through either face (Version,
    // which every accessor asks first, and GetCharRange): a reader that has
    // no business with this document shows here.
    int InterfaceReads() const { return interfaceReads; }
    // Bytes that count as lead bytes of a double-byte code page (for code page != 0).
    void SetLeadBytes(unsigned char first, unsigned char last);
    // A further range of lead bytes, as code page 932 has two.
    void AddLeadBytes(unsigned char first, unsigned char last);

    int SCI_METHOD Version() const override {
        ++interfaceReads;
        return NewerLayout() ? dvOriginal : documentVersion;
    }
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

    // The newer layout's face of the same document.
    class Layout4 : public IDocument4 {
    public:
        explicit Layout4(MemoryDocument &owner) : owner(&owner) {}
        MemoryDocument *owner;

        int SCI_METHOD Version() const override {
            ++owner->interfaceReads;
            return owner->documentVersion;
        }
        void SCI_METHOD SetErrorStatus(int status) override { owner->SetErrorStatus(status); }
        Sci_Position SCI_METHOD Length() const override { return owner->Length(); }
        void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position length) const override;
        char SCI_METHOD StyleAt(Sci_Position position) const override;
        Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override;
        Sci_Position SCI_METHOD LineStart(Sci_Position line) const override;
        int SCI_METHOD GetLevel(Sci_Position line) const override;
        int SCI_METHOD SetLevel(Sci_Position line, int level) override;
        int SCI_METHOD GetLineState(Sci_Position line) const override;
        int SCI_METHOD SetLineState(Sci_Position line, int state) override;
        void SCI_METHOD StartStyling(Sci_Position position) override;
        bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override;
        bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override;
        void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
        void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override {}
        void SCI_METHOD ChangeLexerState(Sci_Position, Sci_Position) override {}
        int SCI_METHOD CodePage() const override { return owner->CodePage(); }
        bool SCI_METHOD IsDBCSLeadByte(char ch) const override { return owner->IsDBCSLeadByte(ch); }
        const char *SCI_METHOD BufferPointer() override { return owner->text.c_str(); }
        int SCI_METHOD GetLineIndentation(Sci_Position) override { return 0; }
        Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override;
        Sci_Position SCI_METHOD GetRelativePosition(Sci_Position start, Sci_Position offset) const override;
        int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *width) const override;
    };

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
    int outOfRangeWrites = 0;
    mutable int outOfRangeReads = 0;
    bool leadBytes[256] = {};
    int documentVersion = dvOriginal;
    int startStylingWithoutMask = 0;
    mutable int interfaceReads = 0;
    Layout4 layout4{*this};
};

// Styles a document the way the editor asks a lexer to: from the start of a
// line to the end, with the style of the character before as the initial
// style, through the document's Interface().
void LexFromLine(ILexer &lexer, MemoryDocument &document, int line);
// As SCI_COLOURISE(start, end) asks it: [start, end) styled and folded, end
// -1 for the document's end, with the style before start as the initial one.
void LexRange(ILexer &lexer, MemoryDocument &document, int start, int end);
void LexWhole(ILexer &lexer, MemoryDocument &document);
