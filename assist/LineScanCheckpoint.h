// The scan of the caret's line, kept from one typed character to the next.
// Every character scans the line from its start to the caret; on a long line
// (minified pages have lines of megabytes) that walk would cost what the line
// costs for every key. The checkpoint keeps the walk's state a little before
// the caret (lexer/ScanPoint.h) and the next scan of the same line goes on
// from it, walking only the last few kilobytes.
//
// It takes nothing on trust: it keeps a copy of the text the walk up to the
// point depended on and compares it with the document's, and it reads again
// the stored styles the walk read, before every use. A copy costs the line's
// length in memory and a comparison of it per key, which is far below the
// walk it saves; the editors offer no count of changes that every version
// keeps, and a notification may be missed or come from another document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lexer/ScanInputs.h"
#include "lexer/ScanPoint.h"
#include "lexer/ScanState.h"
#include "platform/LexAccessor.h"

class LineScanCheckpoint {
public:
    // A scan-only ScanMarkup run over start to start + length (script
    // components recognised): the same ScanState, from the checkpoint when
    // it still holds, and the checkpoint moved on towards the range's end.
    ScanState &Scan(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length, int initStyle,
                    LexAccessor &accessor);
    // Whether the latest Scan went on from the checkpoint, and where it
    // stands now (-1: nowhere).
    bool Resumed() const { return resumed; }
    int Position() const { return point.position; }
    void Forget();

private:
    struct ListMark {
        const WordList *list = nullptr;
        uint64_t revision = 0;
    };
    enum : int { listCount = 6 };

    ScanState &ScanFromPoint(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length,
                             int initStyle, LexAccessor &accessor);
    bool Holds(const ScanInputs &inputs, unsigned int start, long long end, LexAccessor &accessor) const;
    bool TextHolds(LexAccessor &accessor) const;
    void Mark(const ScanInputs &inputs, LexAccessor &accessor);
    bool ReadText(LexAccessor &accessor, long long end);

    ScanPoint point;
    // The document from point.setup.start on, up to scanPointMargin past the point.
    std::string text;
    std::vector<StyleRead> styleReads;
    ListMark lists[listCount];
    int codePage = 0;
    bool leadBytes = false;
    bool resumed = false;
};
