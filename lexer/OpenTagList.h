// The open-tag list of a scan-only run: the tags a scanned range opened and
// did not close, from which the assistant proposes a closing tag.
//
// openTagCount is always the true balance of opens and closes, so it may
// exceed the 25 places or fall below zero (a range that closes tags opened
// before it). Entries are recorded only where they fit:
//
//   - a push while the count is in 0..24 stores the entry's position in
//     place openTagCount, provided the name and its terminator fit into the
//     rest of openTagNames; otherwise that place gets noOpenTag;
//   - a push while the count is negative or 25 and above has no place and
//     only counts;
//   - a cut to a count touches openTagNames only when that place exists and
//     holds an entry.
//
// So the text from a recorded place to the terminator is always exactly
// that entry, and a reader that finds no entry proposes nothing.
#pragma once

#include "lexer/ScanState.h"

enum : int { noOpenTag = -1 };

void PushOpenTag(ScanState &scan, const char *name);
// Sets the count to newCount and drops the text of the entries above it.
void CutOpenTags(ScanState &scan, int newCount);
// The innermost open tag, or null when the count is not above 0 or its place
// holds no entry.
const char *LastOpenTag(const ScanState &scan);
