/*
 * Lists the raw styling of a document as tab-separated rows, one per line, with the style runs
 * that RunsOf finds.
 */
#include <cstdio>

#include "tools/render/Output.h"
#include "tools/render/TextPieces.h"

void WriteStyles(std::ostream &out, const MemoryDocument &document) {
    out << "# line\tlevel\tstate\tstyles (style*count, line end included)\n";
    char numbers[64];
    for (int line = 0; line < document.LineCount(); ++line) {
        // LineBounds would drop the line end, so the bounds are taken here. Five bytes styled 0 0
        // 0 5 5 print as "0*3 5*2".
        const int start = document.LineStart(line);
        const int end = line + 1 < document.LineCount() ? document.LineStart(line + 1) : document.Length();
        std::snprintf(numbers, sizeof numbers, "%d\t0x%04X\t0x%08X\t", line + 1,
            static_cast<unsigned int>(document.levels[line]), static_cast<unsigned int>(document.lineStates[line]));
        out << numbers;
        bool first = true;
        for (const StyleRun &run : RunsOf(document, start, end)) {
            out << (first ? "" : " ") << run.style << "*" << run.length;
            first = false;
        }
        out << "\n";
    }
}
