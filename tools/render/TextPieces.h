// The document as the writers walk it: lines without their line ends, cut
// into runs of one style, with the characters made safe to print.
#pragma once

#include <string>
#include <vector>

#include "tests/support/MemoryDocument.h"

struct StyleRun {
    int style;
    int start;
    int length;
};

// The text of a line, line ends excluded.
void LineBounds(const MemoryDocument &document, int line, int &start, int &end);
std::vector<StyleRun> RunsOf(const MemoryDocument &document, int start, int end);

// Valid UTF-8 is kept; a C0 control character becomes its visible picture
// (U+2400 on), a C1 control or a bidirectional embedding, override or
// isolate its code in brackets ("<U+009B>"), and a byte that starts no valid
// sequence becomes U+FFFD, so no input can send escapes to a terminal,
// reorder what it shows, or break the page's encoding.
std::string Printable(const std::string &bytes);

// The configured style, or the default style (0) for one the file does not name.
const struct StyleEntry *StyleFor(const struct LanguageConfig &config, int style);
