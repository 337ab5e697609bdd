#include "assist/LineScanCheckpoint.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "lexer/LexStyle.h"
#include "lexer/ScanMarkup.h"

namespace {

// The order is the index into lists, so Mark and Holds must both go through here.
const WordList *ListOf(const ScanInputs &inputs, int n) {
    const WordList *const lists[] = {inputs.htmlTagNames, inputs.cfTagNames, inputs.cfScriptWords,
                                     inputs.scriptWords,  inputs.queryWords, inputs.styleSheetWords};
    return lists[n];
}

}  // namespace

// Swapping with empty temporaries releases the memory too, which clear() need not do.
void LineScanCheckpoint::Forget() {
    point.position = -1;
    std::string().swap(text);
    std::vector<StyleRead>().swap(styleReads);
}

// Without memory for the copy the line is scanned whole, as without a checkpoint.
ScanState &LineScanCheckpoint::Scan(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length,
                                    int initStyle, LexAccessor &accessor) {
    try {
        return ScanFromPoint(scan, inputs, start, length, initStyle, accessor);
    } catch (const std::bad_alloc &) {
        // The copy may be half grown when memory runs out, so the point is dropped before the line
        // is scanned again.
        Forget();
        resumed = false;
        return ScanMarkup(scan, inputs, start, length, initStyle, accessor, false);
    }
}

// A point is saved two margins before the range's end, and again once the
// end has moved a margin further on, so that a scan from the point walks at
// most four margins. A line shorter than two margins is scanned whole.
ScanState &LineScanCheckpoint::ScanFromPoint(ScanState &scan, const ScanInputs &inputs, unsigned int start,
                                             int length, int initStyle, LexAccessor &accessor) {
    const long long end = static_cast<long long>(start) + (length > 0 ? length : 0);
    // If the margin were 100, a line starting at 0 and scanned to 1000 would save its point at 800
    // and copy the text up to 900. That point serves ends from 900 on, and an end of 1100 brings
    // the pause to 900, where a new point is saved.
    const long long pauseAt = end - 2LL * scanPointMargin;
    const bool holds = Holds(inputs, start, end, accessor);
    resumed = false;
    if (!holds && point.position >= 0)
        Forget();
    if (!holds && pauseAt <= static_cast<long long>(start))
        return ScanMarkup(scan, inputs, start, length, initStyle, accessor, false);

    ScanResume resume;
    resume.from = holds ? &point : nullptr;
    // Kept apart from point, which resume.from still refers to and which stays in force when no
    // new point is saved.
    ScanPoint next;
    // Reads recorded by this run are appended after those of the old point; this count is the
    // border between them.
    const size_t readsBefore = styleReads.size();
    if (!holds || pauseAt >= static_cast<long long>(point.position) + scanPointMargin) {
        resume.pauseAt = static_cast<int>(pauseAt);
        resume.saved = &next;
        resume.styleReads = &styleReads;
    }
    ScanMarkupResuming(scan, inputs, start, length, initStyle, accessor, resume);
    resumed = resume.resumed;

    if (!resume.resumed) {
        // Walked from the start: what the old point read stands for nothing.
        styleReads.erase(styleReads.begin(), styleReads.begin() + static_cast<std::ptrdiff_t>(readsBefore));
        text.clear();
    }
    if (next.position >= 0) {
        // Set before the copy is extended, as ReadText takes the line's start from point. After a
        // resumed scan only the text beyond the old copy is added.
        point = next;
        Mark(inputs, accessor);
        if (!ReadText(accessor, static_cast<long long>(point.position) + scanPointMargin))
            Forget();
    } else if (resume.resumed) {
        // The old point stays, so only the reads that led up to it are kept.
        styleReads.resize(readsBefore);
    } else {
        Forget();
    }
    return scan;
}

// Everything the walk up to the point depended on, besides the setup, which
// the engine compares itself.
bool LineScanCheckpoint::Holds(const ScanInputs &inputs, unsigned int start, long long end,
                               LexAccessor &accessor) const {
    // The end must lie at least a margin past the point, which is also how far the copied text
    // reaches.
    if (point.position < 0 || point.setup.start != static_cast<int>(start) ||
        end < static_cast<long long>(point.position) + scanPointMargin)
        return false;
    if (accessor.CodePage() != codePage || accessor.HasLeadBytes() != leadBytes)
        return false;
    // The pointer reveals a list that was exchanged, the revision one that was refilled in place.
    // A missing list never holds, although Mark records it.
    for (int n = 0; n < listCount; ++n) {
        const WordList *list = ListOf(inputs, n);
        if (list != lists[n].list || !list || list->Revision() != lists[n].revision)
            return false;
    }
    if (!TextHolds(accessor))
        return false;
    // Styles can change while the text stays the same, so they are compared on their own.
    for (const StyleRead &read : styleReads) {
        if ((static_cast<unsigned char>(accessor.StyleAt(read.position)) & StyleMask) != read.style)
            return false;
    }
    return true;
}

bool LineScanCheckpoint::TextHolds(LexAccessor &accessor) const {
    const long long start = point.setup.start;
    const long long size = static_cast<long long>(text.size());
    if (static_cast<long long>(accessor.Length()) < start + size)
        return false;
    long long done = 0;
    // BufferFrom may give fewer bytes than are left, so the comparison goes piece by piece; a
    // piece of no bytes counts as a mismatch and ends the loop.
    while (done < size) {
        int available = 0;
        const char *bytes = accessor.BufferFrom(static_cast<int>(start + done), available);
        const long long count = available < size - done ? available : size - done;
        if (count <= 0 || std::memcmp(bytes, text.data() + done, static_cast<size_t>(count)) != 0)
            return false;
        done += count;
    }
    return true;
}

// Records what Holds compares later; it has to run for each newly saved point.
void LineScanCheckpoint::Mark(const ScanInputs &inputs, LexAccessor &accessor) {
    for (int n = 0; n < listCount; ++n) {
        lists[n].list = ListOf(inputs, n);
        lists[n].revision = lists[n].list ? lists[n].list->Revision() : 0;
    }
    codePage = accessor.CodePage();
    leadBytes = accessor.HasLeadBytes();
}

// The text from the end of the copy on, up to end; false when the document
// ends before.
bool LineScanCheckpoint::ReadText(LexAccessor &accessor, long long end) {
    const long long start = point.setup.start;
    if (static_cast<long long>(accessor.Length()) < end)
        return false;
    while (start + static_cast<long long>(text.size()) < end) {
        const long long from = start + static_cast<long long>(text.size());
        int available = 0;
        const char *bytes = accessor.BufferFrom(static_cast<int>(from), available);
        const long long count = available < end - from ? available : end - from;
        if (count <= 0)
            return false;
        text.append(bytes, static_cast<size_t>(count));
    }
    // A copy that already reaches past end is cut back to it.
    if (start + static_cast<long long>(text.size()) > end)
        text.resize(static_cast<size_t>(end - start));
    return true;
}
