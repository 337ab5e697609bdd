// A file styled the way the editor styles it: the real lexer object on an
// in-memory document, with the keyword sets and the reference database the
// plug-in ships.
#pragma once

#include <functional>
#include <string>

#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

// The editor's positions are 32-bit; a larger file cannot be a document.
constexpr long long largestDocument = 1LL << 30;

struct StyleSources {
    LanguageConfig config;
    std::string databasePath;
};

// Styles the whole document in ranges of whole lines, as the editor asks for
// them, calling progress with the bytes styled so far after each range.
// Answers false when the lexer reported an error.
bool StyleDocument(MemoryDocument &document, const StyleSources &sources,
    const std::function<void(long long)> &progress);
