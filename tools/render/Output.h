// The three ways a styled document is written out.
#pragma once

#include <ostream>
#include <string>

#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

// A standalone page in the colours and font styles of the language
// configuration, with line numbers and the fold headers marked.
void WriteHtml(std::ostream &out, const MemoryDocument &document, const LanguageConfig &config,
    const std::string &title);
// 24-bit colour escapes for a terminal; the page's own background is left to
// the terminal, other backgrounds are kept.
void WriteAnsi(std::ostream &out, const MemoryDocument &document, const LanguageConfig &config);
// Per line: number, fold level, line state, and the styles as runs
// "style*count", for bug reports and tests.
void WriteStyles(std::ostream &out, const MemoryDocument &document);
