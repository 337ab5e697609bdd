/*
 * Keeps the names end to end in one buffer with an offset for each, so a push appends and a cut
 * writes one terminator.
 */
#include "lexer/OpenTagList.h"

#include <cstring>

namespace {

bool HasPlace(int index) {
    return index >= 0 && index < ScanState::openTagPlaces;
}

}  // namespace

void PushOpenTag(ScanState &scan, const char *name) {
    const int index = scan.openTagCount;
    ++scan.openTagCount;
    if (!HasPlace(index))
        return;
    const size_t used = std::strlen(scan.openTagNames);
    const size_t length = std::strlen(name);
    if (used + length + 1 > sizeof scan.openTagNames) {
        scan.openTagOffsets[index] = noOpenTag;
        return;
    }
    std::memcpy(scan.openTagNames + used, name, length + 1);
    scan.openTagOffsets[index] = static_cast<int>(used);
}

void CutOpenTags(ScanState &scan, int newCount) {
    scan.openTagCount = newCount;
    if (!HasPlace(newCount) || scan.openTagOffsets[newCount] == noOpenTag)
        return;
    // After pushes of "cfif" and "div" the offsets are 0 and 4, so a cut to 1 ends the text at 4.
    scan.openTagNames[scan.openTagOffsets[newCount]] = '\0';
}

// The answer points into scan's own buffer, so a later cut can empty it.
const char *LastOpenTag(const ScanState &scan) {
    const int index = scan.openTagCount - 1;
    if (!HasPlace(index) || scan.openTagOffsets[index] == noOpenTag)
        return nullptr;
    return scan.openTagNames + scan.openTagOffsets[index];
}
