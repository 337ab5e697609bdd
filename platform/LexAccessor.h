// Buffered access to a document for a lexer: characters are read through a
// window that moves with the position asked for, styles are collected and sent
// to the document in blocks.
#pragma once

#include <cstring>

#include "platform/ILexer.h"

// Sixteen bytes of each style: a short run is filled by copying its row
// twice, where spreading the style over sixteen bytes costs several steps.
struct StyleRows {
    alignas(16) char rows[256][16];
};

constexpr StyleRows MakeStyleRows() {
    StyleRows table{};
    for (int style = 0; style < 256; ++style) {
        for (char &byte : table.rows[style])
            byte = static_cast<char>(style);
    }
    return table;
}

inline constexpr StyleRows styleRows = MakeStyleRows();

class LexAccessor {
public:
    enum : int {
        bufferSize = 4000,    // bytes of text read at once
        slopSize = 500,       // of which this many lie before the position asked
        styleBufferSize = 4000,
        shortRun = 32,        // a style run up to this long is filled in place
        extremePosition = 0x7FFFFFFF,
        utf8CodePage = 65001,
    };

    // The document may have any layout: its Version tells which (0 and 1 the
    // first one, anything else the newest known), and every call below goes
    // through that layout.
    explicit LexAccessor(IDocument *document);

    char operator[](int position) { return SafeGetCharAt(position, 0); }

    // The byte at the position, or the default outside the document.
    char SafeGetCharAt(int position, char defaultChar = ' ') {
        if (position < startPos || position >= endPos)
            return FillAndGetCharAt(position, defaultChar);
        return buffer[position - startPos];
    }

    // Whether the window holds the position, and the byte there when it does.
    // One comparison of the place in the window: a place before it wraps
    // round past its length.
    bool Holds(int position) const {
        return static_cast<unsigned int>(position) - static_cast<unsigned int>(startPos) <
               static_cast<unsigned int>(windowLength);
    }
    char HeldByte(int position) const { return buffer[position - startPos]; }
    const char *HeldFrom(int position) const { return buffer + (position - startPos); }

    // The document is asked about every byte value once, when the accessor is
    // made, so that a code page without lead bytes (UTF-8, any single-byte
    // one) costs nothing per byte.
    bool IsLeadByte(char ch) const { return hasLeadBytes && leadBytes[static_cast<unsigned char>(ch)]; }
    bool HasLeadBytes() const { return hasLeadBytes; }
    int CodePage() const { return codePage; }

    // The buffered bytes from the position on, for reading many at once;
    // available receives how many there are (0 outside the document).
    const char *BufferFrom(int position, int &available) {
        if (position < startPos || position >= endPos) {
            Fill(position);
            if (position < startPos || position >= endPos) {
                available = 0;
                return buffer;
            }
        }
        available = endPos - position;
        return buffer + (position - startPos);
    }

    // Where the window ends, after the last byte it holds; 0 when it holds none.
    int WindowEnd() const { return endPos; }

    // The stored style, through the mask given to StartAt.
    char StyleAt(int position) const {
        const char style = document4 ? document4->StyleAt(position) : document->StyleAt(position);
        return static_cast<char>(style & mask);
    }

    // At most extremePosition, also when a wider document is longer.
    int Length() const { return lengthDocument; }
    int GetLine(int position) const {
        return document4 ? Narrow(document4->LineFromPosition(position)) : document->LineFromPosition(position);
    }
    int LineStart(int line) const {
        return document4 ? Narrow(document4->LineStart(line)) : document->LineStart(line);
    }
    int LevelAt(int line) const { return document4 ? document4->GetLevel(line) : document->GetLevel(line); }
    void SetLevel(int line, int level) {
        if (document4)
            document4->SetLevel(line, level);
        else
            document->SetLevel(line, level);
    }
    int GetLineState(int line) const {
        return document4 ? document4->GetLineState(line) : document->GetLineState(line);
    }
    int SetLineState(int line, int state) {
        return document4 ? document4->SetLineState(line, state) : document->SetLineState(line, state);
    }
    // The document as the host handed it. Its slots past Version and
    // SetErrorStatus depend on the layout: reach it through this accessor.
    IDocument *Document() const { return document; }
    // The same document when it has the newer layout, else null.
    IDocument4 *Document4() const { return document4; }

    // Styling: StartAt once, then ColourTo for consecutive runs, then Flush.
    void StartAt(int start, char styleMask = 31);
    void StartSegment(int position) {
        const int valid = ValidLength();
        startSegment = position;
        bufferOffset = valid - position;
        NoteFillLimit();
    }
    int GetStartSegment() const { return startSegment; }
    void ColourTo(int position, int style) {
        // Most runs are a few characters long and fit in the buffer: shortRun
        // bytes are filled in place at once (a store or two, no call), of
        // which those past the run are written over by the next one.
        const int runLength = position - startSegment + 1;
        if (runLength > 0 && runLength <= shortRun && position < fillLimit) {
            // Read before the fill, which the compiler must assume may change it.
            const int filled = startSegment + bufferOffset;
            const char *const row = styleRows.rows[style & 0xFF];
            std::memcpy(styleBuffer + filled, row, 16);
            std::memcpy(styleBuffer + filled + 16, row, 16);
            static_assert(shortRun == 32, "a short run is two rows");
            startSegment = position + 1;
        } else if (runLength > 0) {
            ColourAnyRun(position, style);
        }
        // An empty run (a state set twice at one place) changes nothing.
    }
    void Flush();

private:
    // Kept out of line: it runs once a window, and inlined into the hot
    // readers it would only take their registers.
    [[gnu::noinline]] void Fill(int position);
    // Every run ColourTo does not fill in place: long runs, a full buffer, a
    // run past the document's end.
    void ColourAnyRun(int position, int style);
    // How many style bytes the buffer holds.
    int ValidLength() const { return startSegment + bufferOffset; }
    // A short run that ends before fillLimit lies inside the document, and
    // its shortRun bytes fit in the buffer. Runs filled in place leave it as
    // it is, as they leave bufferOffset as it is.
    // Counted wide: a segment may start near the largest position.
    void NoteFillLimit() {
        const long long bufferLimit = static_cast<long long>(styleBufferSize - shortRun + 1) - bufferOffset;
        fillLimit = bufferLimit < lengthDocument ? static_cast<int>(bufferLimit) : lengthDocument;
    }
    // Out of line: most reads hit the window, and the inline part stays small.
    char FillAndGetCharAt(int position, char defaultChar);
    // Positions of a wider document beyond what the walk counts in stop at its end.
    static int Narrow(Sci_Position position) {
        return position > extremePosition ? extremePosition : static_cast<int>(position);
    }

    IDocument *document;
    IDocument4 *document4;
    char buffer[bufferSize + 1];
    int startPos = extremePosition;
    int endPos = 0;
    int windowLength = 0;  // endPos - startPos, 0 when the window holds nothing
    int codePage;
    bool hasLeadBytes = false;
    bool leadBytes[256] = {};
    int lengthDocument;
    int mask = 127;
    char styleBuffer[styleBufferSize];
    int startSegment = 0;
    // Where the style of a position goes in the buffer, less the position:
    // the buffer then holds startSegment + bufferOffset bytes, and a run
    // filled in place moves startSegment alone.
    int bufferOffset = 0;
    int fillLimit = 0;
};
